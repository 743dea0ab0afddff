/*
 * Hands each part of a sound description to a visitor and then checks the values. Every `fields`
 * visits its members before the checks, so values that a visitor fills in are the ones tested. The
 * visit order also sets the order of the text that `describeForCache` builds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// Checks that cannot be fooled by NaN: a value outside [lo, hi] or not a number is rejected.
void range(FieldVisitor& v, std::string_view name, float value, float lo, float hi, const char* unit) {
    if (value >= lo && value <= hi) return;
    // `to_string` prints six decimals, so a limit of 1e-5 reads 0.000010.
    v.reject(name, std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi) + " " + unit);
}

} // namespace

void SoundMode::fields(FieldVisitor& v) {
    v.field("frequency", frequency);
    v.field("decay", decay);
    v.field("gain", gain);
    range(v, "frequency", frequency, 20, 20000, "Hz");
    range(v, "decay", decay, 1e-5f, 10, "seconds");
    range(v, "gain", gain, -100, 100, "");
}

void SoundLayer::fields(FieldVisitor& v) {
    v.field("source", source);
    v.field("start", start);
    v.field("frequency", frequency);
    v.field("endFrequency", endFrequency);
    v.field("glide", glide);
    v.field("filter", filter);
    v.field("cutoff", cutoff);
    v.field("q", q);
    v.field("stages", stages);
    v.field("attack", attack);
    v.field("hold", hold);
    v.field("decay", decay);
    v.field("envelope", envelope);
    v.field("gain", gain);
    v.field("modes", modes);
    range(v, "start", start, 0, 30, "seconds");
    // The lower limit keeps 1 / frequency, an N-wave's length, to one second or less.
    range(v, "frequency", frequency, 1, 20000, "Hz");
    // 0 means no glide and skips the check, while 0.5 is rejected.
    if (endFrequency != 0) range(v, "endFrequency", endFrequency, 1, 20000, "Hz");
    range(v, "glide", glide, 1e-4f, 30, "seconds");
    // The upper limit may lie above what a low sample rate can carry; `Biquad` lowers the corner
    // itself.
    range(v, "cutoff", cutoff, 10, 20000, "Hz");
    // `Biquad` divides by 2 * q, so q must stay above zero.
    range(v, "q", q, 0.05f, 100, "");
    if (stages < 1 || stages > 8) v.reject("stages", std::to_string(stages) + " is outside 1 to 8");
    range(v, "attack", attack, 0, 30, "seconds");
    range(v, "hold", hold, 0, 30, "seconds");
    range(v, "decay", decay, 1e-5f, 30, "seconds");
    range(v, "gain", gain, -100, 100, "");
    if (modes.size() > 32) v.reject("modes", std::to_string(modes.size()) + " modes; at most 32");
}

void RoomTail::fields(FieldVisitor& v) {
    v.field("time", time);
    v.field("mix", mix);
    v.field("damping", damping);
    v.field("predelay", predelay);
    range(v, "time", time, 0, 10, "seconds");
    range(v, "mix", mix, 0, 10, "");
    range(v, "damping", damping, 100, 20000, "Hz");
    range(v, "predelay", predelay, 0, 0.5f, "seconds");
}

void AudioClip::fields(FieldVisitor& v) {
    v.field("name", name);
    v.field("duration", duration);
    v.field("gain", gain);
    v.field("peak", peak);
    v.field("seed", seed);
    v.field("layers", layers);
    v.field("room", room);
    // `synthesize` clamps to the same 30 seconds, so raising the limit here alone would cut longer
    // clips short. A duration of 0 passes and gives no samples.
    range(v, "duration", duration, 0, 30, "seconds");
    range(v, "gain", gain, 0, 100, "");
    // 0 leaves the level to `gain`.
    range(v, "peak", peak, 0, 1, "");
    if (layers.size() > 64) v.reject("layers", std::to_string(layers.size()) + " layers; at most 64");
}

} // namespace engine
