// The game's mixer: overlapping voices, per-play volume and pitch (playback rate, linear
// interpolation) and a soft limiter on the sum, so any pile-up of reports stays below full scale.
// Clips are synthesised once and cached. It needs no sound card: a device's callback, a test or a
// benchmark asks it for the next samples.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/services/Services.h"

namespace engine {

class Mixer final : public AudioDevice {
public:
    // At most this many voices sound at once; a play beyond them takes the oldest one's place.
    static constexpr std::size_t kMaxVoices = 32;

    explicit Mixer(int sampleRate) : sampleRate_(sampleRate), cache_(sampleRate) {}

    VoiceHandle play(const AudioClip& clip, float volume, float pitch, SoundGroup group = SoundGroup::Effects) override;
    void setGroupVolume(SoundGroup group, float volume) override;
    void stop(VoiceHandle voice) override;
    void load(const AudioClip& clip) override;

    // Whether the play that returned `voice` is still sounding.
    bool sounding(VoiceHandle voice) const;
    // Voices sounding now.
    std::size_t voices() const;
    // Distinct clips synthesised so far.
    std::size_t cachedClips() const { return cache_.size(); }
    int sampleRate() const { return sampleRate_; }

    // Mixes the next `frames` mono samples into `out` (what a device's callback does); may run on
    // another thread than the plays.
    void mix(float* out, int frames);

private:
    void limit(float* out, int frames);
    // Frees the voice's slot, so that its handle goes stale. Under the lock.
    void release(std::size_t voice);

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        float rate = 1;
        float volume = 1;
        SoundGroup group = SoundGroup::Effects;
        VoiceHandle handle;
    };
    int sampleRate_ = 48000;
    mutable std::mutex mutex_; // a device's callback mixes on its own thread
    std::vector<Voice> voices_; // in the order they started, which is the order they are summed
    std::array<std::uint32_t, kMaxVoices> generations_{}; // of each slot's latest use
    std::array<bool, kMaxVoices> slotTaken_{};
    float groupVolume_[2] = {1, 1}; // by SoundGroup, read by mix under the lock
    float limiterLevel_ = 0; // the limiter's peak follower, carried from one buffer to the next
    ClipCache cache_; // on the game's thread only
};

} // namespace engine
