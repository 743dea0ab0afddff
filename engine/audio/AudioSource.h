// A sound source on a scene object: `play` restarts its own voice, `playOneShot` overlaps.
// Pitch changes the playback rate. Every play is traced as a "sound" event.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/services/Services.h"

namespace engine {

inline std::span<const EnumValueName> enumNames(SoundGroup) {
    static constexpr EnumValueName names[] = {{"effects", static_cast<int>(SoundGroup::Effects)},
                                              {"interface", static_cast<int>(SoundGroup::Interface)}};
    return names;
}

class AudioSource : public ComponentType<AudioSource> {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    SoundGroup group = SoundGroup::Effects; // which of the player's volumes it follows

    void play();
    void playOneShot(float volumeScale = 1.0f) { playOneShot(clip, volumeScale); }
    // `pitchScale` multiplies the source's pitch for this play only (cases that each ring a little
    // differently).
    void playOneShot(const AudioClip& c, float volumeScale = 1.0f, float pitchScale = 1.0f);
    void stop();
    // The source's own voice (not one-shots) is still sounding.
    bool isPlaying() const;

    void fields(FieldVisitor& v) override;

private:
    double playingUntil_ = -1;
    // The voice of the last `play`, on the device that sounded it. A copy of the source (an
    // instantiated one) starts with none: the voice stays its original's.
    struct OwnVoice {
        VoiceHandle handle;
        OwnVoice() = default;
        OwnVoice(const OwnVoice&) {}
        OwnVoice& operator=(const OwnVoice&) { return *this; }
    } voice_;
};

class Scene;

// Hands the clip of every audio source of `scene` to the device to render now, at load, rather
// than at its first play.
void loadSceneClips(const Scene& scene, AudioDevice& device);

} // namespace engine
