// The values a number field may hold, stated where the field is declared, so that the scene
// loader and a script's set refuse the same values in the same words:
//   v.field("frequency", frequency, {20, 20000, "Hz"});
//   v.field("length", length, Range::aboveZero());
#pragma once
#include <cfloat>
#include <string>
#include <string_view>

namespace engine {

class Range {
public:
    constexpr Range(float min, float max, std::string_view unit = {}) : min_(min), max_(max), unit_(unit) {}

    // Above 0, with no top: a length that time wraps at or is divided by.
    static constexpr Range aboveZero() {
        Range r(0, FLT_MAX);
        r.aboveMin_ = true;
        return r;
    }
    // The same range, and also 0: a setting that is off at 0.
    constexpr Range orZero() const {
        Range r = *this;
        r.orZero_ = true;
        return r;
    }

    // Never for NaN.
    constexpr bool holds(float value) const {
        if (orZero_ && value == 0) return true;
        return (aboveMin_ ? value > min_ : value >= min_) && value <= max_;
    }

    // "expected a number above 0", "expected a number from 20 to 20000 Hz": what a refusal
    // says before the value it got; `noun` is how the reader names the field's kind of number.
    std::string expected(std::string_view noun = "a number") const;

private:
    float min_, max_;
    std::string_view unit_; // "Hz", "seconds"; empty for a plain number
    bool aboveMin_ = false;
    bool orZero_ = false;
};

} // namespace engine
