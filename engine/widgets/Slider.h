// A UI slider: a track with a handle that a press and drag move along; its value is kept
// within [minValue, maxValue], listeners run when it changes.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/Widget.h"

namespace engine {

class Slider : public ComponentType<Slider, Widget> {
public:
    static constexpr std::string_view kTypeName = "Slider";
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    float value() const { return value_; }
    // Clamps to the range (NaN to the minimum), then runs the listeners if the value changed.
    void setValue(float v);
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;
    void fields(FieldVisitor& v) override;

    // Track length and thickness and handle size in reference pixels; presses reach the track
    // as tall as the handle.
    static constexpr float kTrackWidth = 240, kTrackHeight = 8, kHandleSize = 24;
    float trackWidth = kTrackWidth;
    float trackHeight = kTrackHeight;
    float handleSize = kHandleSize;
    bool interactableSelf() const override { return interactable; }
    void draw(const WidgetPlace& place, std::vector<DrawItem>& out) const override;
    bool pressArea(const WidgetPlace& place, Vector2& halfSize) const override;
    // The handle jumps to the press and follows the drag.
    void pointerDown(const PointerEvent& at) override { follow(at); }
    void pointerDrag(const PointerEvent& at) override { follow(at); }

private:
    float clamp(float v) const;
    void follow(const PointerEvent& at);
    // Where the handle sits along the track, 0 at minValue and 1 at maxValue.
    float handlePosition() const;
    float value_ = 0;
};

} // namespace engine
