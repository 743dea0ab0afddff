// Turns a clip description into samples: a noise burst, click, metallic transient or tone under
// an attack and exponential decay. Deterministic (seeded by the clip's name), so a clip sounds
// the same every run.
#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mono float samples in [-1, 1] at `sampleRate`.
std::vector<float> synthesize(const AudioClip& clip, int sampleRate);

} // namespace engine
