// Sound through the SDL audio device: a mixer of our own with overlapping voices, per-play
// volume and pitch (playback rate, linear interpolation). Clips are synthesised once and cached.
// With no sound card the game runs silent rather than failing.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/Services.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // Null when no audio device can be opened (the reason goes to stderr once).
    static std::unique_ptr<SdlAudioDevice> open();

    // A mixer with no device, mixed by hand; for tests.
    static std::unique_ptr<SdlAudioDevice> offline(int sampleRate);
    ~SdlAudioDevice() override;

    void play(const AudioClip& clip, float volume, float pitch) override;
    // Mixes the next `frames` mono samples into `out` (what the device's callback does).
    void mix(float* out, int frames);

private:
    SdlAudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int len);

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        double position = 0;
        float rate = 1;
        float volume = 1;
    };
    std::uint32_t device_ = 0;
    int sampleRate_ = 48000;
    std::mutex mutex_;  // the callback runs on SDL's audio thread
    std::vector<Voice> voices_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> cache_;
};

} // namespace engine::sdl
