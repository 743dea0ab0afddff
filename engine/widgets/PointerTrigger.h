// Pointer-down and pointer-up listeners on a UI element (a hold-to-fire button). Presses reach
// it over the renderer on its object; its release comes wherever the finger leaves the screen.
#pragma once
#include <functional>
#include <vector>

#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/Widget.h"

namespace engine {

class PointerTrigger : public ComponentType<PointerTrigger, Widget> {
public:
    static constexpr std::string_view kTypeName = "PointerTrigger";
    void pointerDown();
    void pointerUp();
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    std::vector<PersistentCall> onPointerDownCalls;
    std::vector<PersistentCall> onPointerUpCalls;
    void fields(FieldVisitor& v) override;

    bool pressArea(const WidgetPlace& place, Vector2& halfSize) const override;
    void pointerDown(const PointerEvent&) override { pointerDown(); }
    void pointerUp(const PointerEvent&, bool) override { pointerUp(); }
};

} // namespace engine
