// The level of a synthesised layer over time: a linear attack, a hold at full level, then an
// exponential or linear decay.
#pragma once
#include <cmath>

namespace engine {

struct Envelope {
    double attack = 0; // seconds
    double hold = 0; // seconds
    double decay = 0.05; // exponential: seconds to 1/e; linear: seconds to silence
    bool linear = false;

    double at(double t) const {
        if (t < 0) return 0;
        if (t < attack) return t / attack;
        t -= attack;
        if (t < hold) return 1;
        t -= hold;
        if (linear) return t < decay ? 1 - t / decay : 0;
        return std::exp(-t / decay);
    }
    // Seconds after which the level stays below -100 dB.
    double length() const { return attack + hold + (linear ? decay : decay * 11.6); }
};

} // namespace engine
