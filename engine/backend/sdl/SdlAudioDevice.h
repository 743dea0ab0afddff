// Sound through the SDL audio device: opens it, feeds its callback from the game's mixer
// (engine/audio/Mixer.h) and closes it. With no sound card the game runs silent rather than
// failing.
#pragma once
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/services/Services.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
public:
    // Null when no audio device can be opened (the reason goes to stderr once).
    static std::unique_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceHandle play(const AudioClip& clip, float volume, float pitch, SoundGroup group = SoundGroup::Effects) override {
        return mixer_->play(clip, volume, pitch, group);
    }
    void setGroupVolume(SoundGroup group, float volume) override { mixer_->setGroupVolume(group, volume); }
    void stop(VoiceHandle voice) override { mixer_->stop(voice); }
    void load(const AudioClip& clip) override { mixer_->load(clip); }

private:
    SdlAudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int len);

    std::uint32_t device_ = 0;
    std::unique_ptr<Mixer> mixer_; // made at the rate the device opened with, before it runs
};

} // namespace engine::sdl
