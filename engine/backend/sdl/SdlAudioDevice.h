// Sound through the SDL audio device: a mixer of our own with overlapping voices, per-play
// volume and pitch (playback rate, linear interpolation) and a soft limiter on the sum, so any
// pile-up of reports stays below full scale. Clips are synthesised once and cached.
// With no sound card the game runs silent rather than failing.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/ClipCache.h"
#include "engine/services/Services.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // Null when no audio device can be opened (the reason goes to stderr once).
    static std::unique_ptr<SdlAudioDevice> open();

    // A mixer with no device, mixed by hand; for tests.
    static std::unique_ptr<SdlAudioDevice> offline(int sampleRate);
    ~SdlAudioDevice() override;

    void play(const AudioClip& clip, float volume, float pitch, SoundGroup group = SoundGroup::Effects) override;
    void setGroupVolume(SoundGroup group, float volume) override;
    void load(const AudioClip& clip) override;
    // Distinct clips synthesised so far.
    std::size_t cachedClips() const { return cache_.size(); }
    // Mixes the next `frames` mono samples into `out` (what the device's callback does).
    void mix(float* out, int frames);

private:
    explicit SdlAudioDevice(int sampleRate) : sampleRate_(sampleRate), cache_(sampleRate) {}
    static void callback(void* self, unsigned char* stream, int len);
    void limit(float* out, int frames);

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        float rate = 1;
        float volume = 1;
        SoundGroup group = SoundGroup::Effects;
    };
    std::uint32_t device_ = 0;
    int sampleRate_ = 48000;
    std::mutex mutex_; // the callback runs on SDL's audio thread
    std::vector<Voice> voices_;
    float groupVolume_[2] = {1, 1}; // by SoundGroup, read by the callback under the mutex
    float limiterLevel_ = 0; // the limiter's peak follower, carried from one buffer to the next
    ClipCache cache_; // on the game's thread only
};

} // namespace engine::sdl
