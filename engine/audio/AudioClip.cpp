/*
 * Lists the fields of a sound description for a FieldVisitor, with the range and unit that most of
 * the numbers may take. A clip hands over its layers and room, and a layer its modes. The two list
 * sizes are checked separately, after the lists have been visited.
 */
#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

void SoundMode::fields(FieldVisitor& v) {
    v.field("frequency", frequency, {20, 20000, "Hz"});
    v.field("decay", decay, {1e-5f, 10, "seconds"});
    v.field("gain", gain, {-100, 100});
}

void SoundLayer::fields(FieldVisitor& v) {
    v.field("source", source);
    v.field("start", start, {0, 30, "seconds"});
    v.field("frequency", frequency, {1, 20000, "Hz"});
    // Zero lies outside 1 to 20000 but has to be allowed, as it is the default and means no glide.
    v.field("endFrequency", endFrequency, Range(1, 20000, "Hz").orZero());
    v.field("glide", glide, {1e-4f, 30, "seconds"});
    v.field("filter", filter);
    v.field("cutoff", cutoff, {10, 20000, "Hz"});
    v.field("q", q, {0.05f, 100});
    v.field("stages", stages, {1, 8});
    v.field("attack", attack, {0, 30, "seconds"});
    v.field("hold", hold, {0, 30, "seconds"});
    // Kept above zero because Envelope::at divides by the decay; an attack of 0 is fine, since the
    // branch dividing by it is then skipped.
    v.field("decay", decay, {1e-5f, 30, "seconds"});
    v.field("envelope", envelope);
    v.field("gain", gain, {-100, 100});
    v.field("modes", modes);
    if (modes.size() > 32) v.reject("modes", std::to_string(modes.size()) + " modes; at most 32");
}

void RoomTail::fields(FieldVisitor& v) {
    v.field("time", time, {0, 10, "seconds"});
    v.field("mix", mix, {0, 10});
    v.field("damping", damping, {100, 20000, "Hz"});
    v.field("predelay", predelay, {0, 0.5f, "seconds"});
}

void AudioClip::fields(FieldVisitor& v) {
    v.field("name", name);
    v.field("duration", duration, {0, 30, "seconds"});
    v.field("gain", gain, {0, 100});
    v.field("peak", peak, {0, 1});
    v.field("seed", seed);
    v.field("layers", layers);
    v.field("room", room);
    if (layers.size() > 64) v.reject("layers", std::to_string(layers.size()) + " layers; at most 64");
}

} // namespace engine
