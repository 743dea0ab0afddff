// One ringing partial of a struck metal part: a two-pole resonator that a short burst excites,
// ringing at its frequency and dying away with its own decay. A few of them make a click.
#pragma once
#include <cmath>

namespace engine {

class ModalResonator {
public:
    // A unit impulse rings at amplitude `gain`, falling to 1/e in `decay` seconds.
    ModalResonator(double frequency, double decay, double gain, int sampleRate) {
        double f = std::fmin(frequency, 0.45 * sampleRate);
        double w = 6.283185307179586 * f / sampleRate;
        double r = std::exp(-1.0 / (decay * sampleRate));
        a1_ = 2 * r * std::cos(w);
        a2_ = -r * r;
        b0_ = gain * std::sin(w);
    }
    float process(float x) {
        double y = b0_ * x + a1_ * y1_ + a2_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    double a1_, a2_, b0_;
    double y1_ = 0, y2_ = 0;
};

} // namespace engine
