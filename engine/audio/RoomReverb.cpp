/*
 * Each sample, held back by the room's predelay, feeds the combs side by side; their sum runs
 * through the all-pass filters in turn and is added to the dry sound. The constructor sizes the
 * delay lines for one sample rate, and apply runs them. They keep their contents afterwards, so a
 * second apply starts with the first one's tail still ringing.
 */
#include "engine/audio/RoomReverb.h"

#include <cmath>

namespace engine {

namespace {
// Mutually prime delays in milliseconds (a small room's first echoes); the comb feedback is
// set from them so that every comb falls by 60 dB in the room's time.
constexpr double kCombMs[] = {25.3, 26.9, 28.9, 30.7, 32.2, 33.8, 35.3, 36.7};
constexpr double kAllPassMs[] = {12.6, 10.0, 7.7, 5.1};
constexpr float kAllPassGain = 0.5f;
} // namespace

RoomReverb::RoomReverb(const RoomTail& room, int sampleRate) : room_(room), rate_(sampleRate) {
    if (room_.time <= 0) return;
    for (double ms : kCombMs) {
        Comb c;
        c.line.assign(static_cast<std::size_t>(ms * 1e-3 * sampleRate) + 1, 0.0f);
        // Taken from the rounded line, not the table: at 48000 Hz, 25.3 ms becomes 1215 samples or
        // 25.3125 ms, so a room time of 0.5 s gives a feedback of about 0.70.
        double seconds = static_cast<double>(c.line.size()) / sampleRate;
        c.feedback = static_cast<float>(std::pow(10.0, -3.0 * seconds / room_.time));
        combs_.push_back(std::move(c));
    }
    for (double ms : kAllPassMs)
        allPasses_.push_back({std::vector<float>(static_cast<std::size_t>(ms * 1e-3 * sampleRate) + 1, 0.0f)});
}

void RoomReverb::apply(std::vector<float>& samples) {
    if (room_.time <= 0 || room_.mix <= 0) return;
    const auto predelay = static_cast<std::size_t>(room_.predelay * static_cast<float>(rate_));
    const float damp = static_cast<float>(std::exp(-6.283185307179586 * room_.damping / rate_));
    const float wetGain = room_.mix / static_cast<float>(combs_.size());
    // Kept apart so that the loop below reads only dry samples. The length stays the input's, so
    // the tail is cut at its end.
    std::vector<float> wet(samples.size(), 0.0f);
    for (std::size_t i = predelay; i < samples.size(); ++i) {
        const float in = samples[i - predelay];
        float sum = 0;
        for (Comb& c : combs_) {
            float out = c.line[c.at];
            c.store = out * (1 - damp) + c.store * damp; // the tail loses its highs as it dies
            c.line[c.at] = in + c.store * c.feedback;
            if (++c.at == c.line.size()) c.at = 0;
            sum += out;
        }
        for (AllPass& a : allPasses_) {
            float delayed = a.line[a.at];
            // An impulse of 1 leaves at once as -0.5 and stores 0.75, which comes out one line
            // length later.
            float out = delayed - kAllPassGain * sum;
            a.line[a.at] = sum + kAllPassGain * out;
            if (++a.at == a.line.size()) a.at = 0;
            sum = out;
        }
        wet[i] = sum * wetGain;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += wet[i];
}

} // namespace engine
