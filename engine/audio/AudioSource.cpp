/*
 * Plays a source's clip on the audio device, when the host has one, and reports the play to the
 * trace either way. Whether a source is playing is worked out from the host's clock and the end
 * time that play() sets, not asked of the device, so the answer is the same without one.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"

namespace engine {

namespace {
// Reports the play to the trace.
void trace(const AudioSource& s, const AudioClip& c, float volume, float pitch, bool oneShot) {
    SceneHost& e = s.host();
    if (!e.tracing()) return;
    e.emit(TraceEvent{0, "sound", {}}
               .with("path", s.gameObject().path())
               .with("clip", c.name)
               .with("volume", static_cast<double>(volume))
               .with("pitch", static_cast<double>(pitch))
               .with("oneShot", oneShot));
}
} // namespace

void AudioSource::play() {
    SceneHost& e = host();
    // The sign of the pitch is dropped and the rate kept above zero for the division below: a 0.2
    // s clip at pitch 2 ends after 0.1 s.
    float rate = std::fabs(pitch) > 1e-6f ? std::fabs(pitch) : 1e-6f;
    playingUntil_ = loop ? 1e300 : e.time().time + static_cast<double>(clip.duration / rate);
    // The source's own voice starts again from the beginning; its one-shots ring on.
    if (AudioDevice* d = e.services().audio) {
        d->stop(voice_.handle);
        voice_.handle = d->play(clip, volume, pitch, group);
    }
    trace(*this, clip, volume, pitch, false);
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale, float pitchScale) {
    const float v = volume * volumeScale, p = pitch * pitchScale;
    // The returned handle is not kept and playingUntil_ is left alone, so stop() and isPlaying()
    // take no account of one-shots.
    if (AudioDevice* d = host().services().audio) d->play(c, v, p, group);
    trace(*this, c, v, p, true);
}

void AudioSource::stop() {
    playingUntil_ = -1;
    if (AudioDevice* d = host().services().audio) d->stop(voice_.handle);
    voice_.handle = {};
}

bool AudioSource::isPlaying() const { return host().time().time < playingUntil_; }

void AudioSource::fields(FieldVisitor& v) {
    v.field("clip", clip);
    v.field("volume", volume);
    v.field("pitch", pitch);
    v.field("loop", loop);
    v.field("group", group);
}

void loadSceneClips(const Scene& scene, AudioDevice& device) {
    for (const auto& o : scene.objects())
        for (AudioSource* s : o->getComponents<AudioSource>()) device.load(s->clip);
}

} // namespace engine
