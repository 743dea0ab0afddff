// Turns a clip description into samples by combining the synthesiser's building blocks
// (Noise, Oscillator, Envelope, Biquad, ModalResonator, RoomReverb). Deterministic: the noise is
// seeded from the description, never from the clock or the clip's name.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mono float samples in [-1, 1] at `sampleRate`, `duration` seconds long; the last few
// milliseconds fade to silence so that no clip ends with a click.
std::vector<float> synthesize(const AudioClip& clip, int sampleRate);

// Every field of the description but its name, in one string: equal for descriptions that
// synthesise the same samples, so clips can be shared between them.
std::string describeForCache(const AudioClip& clip);

} // namespace engine
