// A second-order filter (the audio EQ cookbook's low-, high- and band-pass), the synthesiser's
// tone control: it gives noise its body or takes the rumble out of a click.
#pragma once
#include <cmath>

namespace engine {

class Biquad {
public:
    enum class Kind { Lowpass, Highpass, Bandpass };

    // The corner (or centre) is held below the Nyquist frequency, so any description is stable.
    Biquad(Kind kind, double frequency, double q, int sampleRate) {
        double f = std::fmin(frequency, 0.45 * sampleRate);
        double w = 6.283185307179586 * f / sampleRate;
        double cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        double a0 = 1 + alpha;
        switch (kind) {
        case Kind::Lowpass:
            b0_ = (1 - cw) / 2;
            b1_ = 1 - cw;
            b2_ = (1 - cw) / 2;
            break;
        case Kind::Highpass:
            b0_ = (1 + cw) / 2;
            b1_ = -(1 + cw);
            b2_ = (1 + cw) / 2;
            break;
        case Kind::Bandpass:
            b0_ = alpha;
            b1_ = 0;
            b2_ = -alpha;
            break; // 0 dB at the centre
        }
        b0_ /= a0;
        b1_ /= a0;
        b2_ /= a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    float process(float x) {
        double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

} // namespace engine
