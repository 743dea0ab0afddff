// Pointer-down and pointer-up listeners on a UI element (a hold-to-fire button).
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/PersistentCall.h"

namespace engine {

class PointerTrigger : public ComponentType<PointerTrigger> {
public:
    static constexpr std::string_view kTypeName = "PointerTrigger";
    void pointerDown();
    void pointerUp();
    std::vector<std::function<void()>> onPointerDown;
    std::vector<std::function<void()>> onPointerUp;
    std::vector<PersistentCall> onPointerDownCalls;
    std::vector<PersistentCall> onPointerUpCalls;
    void fields(FieldVisitor& v) override;
};

} // namespace engine
