// Pitched sources for the synthesiser: a sine that can glide (the falling boom of a report)
// and the N-wave of a supersonic crack.
#pragma once
#include <cmath>

namespace engine {

// A sine starting at `frequency` that glides exponentially towards `endFrequency` (0: holds
// its pitch) with the time constant `glide` seconds.
class SineSweep {
public:
    SineSweep(double frequency, double endFrequency, double glide, int sampleRate)
        : frequency_(frequency),
          end_(endFrequency > 0 ? endFrequency : frequency),
          step_(std::exp(-1.0 / (glide * sampleRate))),
          rate_(sampleRate) {}
    float next() {
        float s = static_cast<float>(std::sin(phase_));
        phase_ += 6.283185307179586 * frequency_ / rate_;
        if (phase_ > 6.283185307179586) phase_ -= 6.283185307179586;
        frequency_ = end_ + (frequency_ - end_) * step_;
        return s;
    }

private:
    double frequency_, end_, step_;
    int rate_;
    double phase_ = 0;
};

// One N-shaped period of `length` seconds at time t: an instant rise to +1, a straight fall to
// -1 and an instant return to rest; 0 outside it.
inline float nWave(double t, double length) {
    if (t < 0 || t >= length) return 0.0f;
    return static_cast<float>(1.0 - 2.0 * t / length);
}

} // namespace engine
