// Seeded noise sources for the synthesiser: the same seed gives the same hiss on every run and
// machine, so a clip described in the content always renders to the same samples.
#pragma once
#include <cstdint>

namespace engine {

// Uniform white noise in [-1, 1) from a 64-bit xorshift generator (seed mixed by splitmix64,
// so neighbouring seeds give unrelated sequences).
class WhiteNoise {
public:
    explicit WhiteNoise(std::uint64_t seed) {
        std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = (z ^ (z >> 31)) | 1u;
    }
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<float>(static_cast<double>(state_ >> 40) / 8388608.0 - 1.0);
    }

private:
    std::uint64_t state_;
};

// Pink noise (power falling 3 dB an octave): white noise through a bank of one-pole filters
// (Paul Kellet's weights), about the loudness of the white noise it is made of.
class PinkNoise {
public:
    explicit PinkNoise(std::uint64_t seed) : white_(seed) {}
    float next() {
        float w = white_.next();
        b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
        b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
        b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
        b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
        b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
        b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
        float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f;
        b_[6] = w * 0.115926f;
        return pink * 0.2f;
    }

private:
    WhiteNoise white_;
    float b_[7] = {};
};

} // namespace engine
