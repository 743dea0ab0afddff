#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

std::vector<float> synthesize(const AudioClip& c, int sampleRate) {
    const float duration = std::clamp(c.duration, 0.0f, 10.0f);
    const auto n = static_cast<std::size_t>(duration * static_cast<float>(sampleRate));
    std::vector<float> out(n);
    std::uint32_t seed = 2166136261u;
    for (unsigned char ch : c.name) seed = (seed ^ ch) * 16777619u;
    auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    };
    const float twoPi = 6.2831853f;
    float lowpass = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        float env = c.attack > 0 && t < c.attack ? t / c.attack : std::exp(-(t - c.attack) / std::max(c.decay, 1e-4f));
        float s;
        if (c.kind == ClipKind::tone) {
            s = std::sin(twoPi * c.frequency * t);
        } else if (c.kind == ClipKind::click) {
            s = noise() * (t < 0.004f ? 1.0f : 0.2f) + 0.6f * std::sin(twoPi * c.frequency * t);
        } else if (c.kind == ClipKind::metal) {
            s = 0.5f * std::sin(twoPi * c.frequency * t) + 0.3f * std::sin(twoPi * c.frequency * 2.76f * t) +
                0.2f * std::sin(twoPi * c.frequency * 5.4f * t) + 0.2f * noise();
        } else {  // noise: a report; the low-pass gives it body
            float k = std::clamp(c.frequency / static_cast<float>(sampleRate) * twoPi, 0.01f, 1.0f);
            lowpass += k * (noise() - lowpass);
            s = 0.7f * lowpass + 0.3f * noise();
        }
        out[i] = std::clamp(s * env * c.gain, -1.0f, 1.0f);
    }
    return out;
}

} // namespace engine
