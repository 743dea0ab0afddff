// A UI on/off toggle; listeners run when the state changes.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/PersistentCall.h"

namespace engine {

class Toggle : public ComponentType<Toggle> {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    bool isOn() const { return isOn_; }
    // Runs the listeners when the state changes.
    void setIsOn(bool on);
    bool interactable = true;
    std::vector<std::function<void(bool)>> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;
    void fields(FieldVisitor& v) override;

private:
    bool isOn_ = false;
};

} // namespace engine
