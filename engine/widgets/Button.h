// A UI button: a press released over it clicks it, and click() runs its listeners. Its face
// is the renderer on its object, which is also where presses reach it.
#pragma once
#include <functional>
#include <vector>

#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Button : public ComponentType<Button, Widget> {
public:
    static constexpr std::string_view kTypeName = "Button";
    bool interactable = true;
    void click();
    std::vector<std::function<void()>> onClick;
    std::vector<PersistentCall> onClickCalls;
    void fields(FieldVisitor& v) override;

    bool interactableSelf() const override { return interactable; }
    bool pressArea(const WidgetPlace& place, Vector2& halfSize) const override;
    void pointerUp(const PointerEvent& at, bool over) override;
};

} // namespace engine
