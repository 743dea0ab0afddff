// Synthesised clips kept for the life of a sound device: each description is rendered once,
// and descriptions that are equal but for their names share one set of samples. Not
// thread-safe: used from the game's thread; the samples themselves are immutable and shared.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipCache {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit ClipCache(int sampleRate) : sampleRate_(sampleRate) {}

    // The clip's samples, synthesised on the first request for its description.
    Samples samples(const AudioClip& clip);
    // Distinct descriptions rendered so far.
    std::size_t size() const { return clips_.size(); }
    int sampleRate() const { return sampleRate_; }

private:
    int sampleRate_;
    std::map<std::string, Samples, std::less<>> clips_;
};

} // namespace engine
