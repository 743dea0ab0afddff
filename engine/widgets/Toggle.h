// A UI on/off toggle: a box with a check mark, switched by a press released over it;
// listeners run when the state changes.
#pragma once
#include <functional>
#include <vector>

#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Toggle : public ComponentType<Toggle, Widget> {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    bool isOn() const { return isOn_; }
    // Runs the listeners when the state changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }
    bool interactable = true;
    // The box's side in reference pixels, which is also the area presses reach: a finger
    // needs about 64 screen pixels.
    float size = 28;
    std::vector<std::function<void(bool)>> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;
    void fields(FieldVisitor& v) override;

    bool interactableSelf() const override { return interactable; }
    void draw(const WidgetPlace& place, std::vector<DrawItem>& out) const override;
    bool pressArea(const WidgetPlace& place, Vector2& halfSize) const override;
    void pointerUp(const PointerEvent& at, bool over) override;

private:
    static constexpr float kMarkShare = 16.0f / 28.0f; // of the box's side
    bool isOn_ = false;
};

} // namespace engine
