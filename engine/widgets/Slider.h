// A UI slider; its value is kept within [minValue, maxValue], listeners run when it changes.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/widgets/PersistentCall.h"

namespace engine {

class Slider : public ComponentType<Slider> {
public:
    static constexpr std::string_view kTypeName = "Slider";
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value() const { return value_; }
    // Clamps to the range (NaN to the minimum), then runs the listeners if the value changed.
    void setValue(float v);
    std::vector<std::function<void(float)>> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;
    void fields(FieldVisitor& v) override;

private:
    float clamp(float v) const;
    float value_ = 0;
};

} // namespace engine
