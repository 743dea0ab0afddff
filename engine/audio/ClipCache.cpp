/*
 * Looks samples up by the text of `describeForCache` and calls `synthesize` only on a miss; later
 * callers share the stored result.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/ClipSynth.h"

namespace engine {

ClipCache::Samples ClipCache::samples(const AudioClip& clip) {
    std::string key = describeForCache(clip);
    auto it = clips_.find(key);
    if (it == clips_.end())
        it = clips_.emplace(std::move(key), std::make_shared<const std::vector<float>>(synthesize(clip, sampleRate_))).first;
    return it->second;
}

} // namespace engine
