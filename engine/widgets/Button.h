// A UI button; click() runs its listeners.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/PersistentCall.h"

namespace engine {

class Button : public ComponentType<Button> {
public:
    static constexpr std::string_view kTypeName = "Button";
    bool interactable = true;
    void click();
    std::vector<std::function<void()>> onClick;
    std::vector<PersistentCall> onClickCalls;
    void fields(FieldVisitor& v) override;
};

} // namespace engine
