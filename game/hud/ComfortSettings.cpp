/*
 * Scales a flash's alphas and the keys of one animation track by the player's options, and hands
 * two volumes to the audio device. start() first records the values the scene came with, and
 * Apply() multiplies from those records, not from the current values, so applying twice does not
 * scale twice. update() compares a change counter and calls Apply() only when it has moved.
 */
#include "game/hud/ComfortSettings.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/PlayerOptions.h"
#include "game/weapon/Lookup.h"

namespace game {

void ComfortSettings::start() {
    if (engine::GameObject* o = findObjectByPath(*this, "parts/pivot/flash")) flash = o->getComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* f = flash.get()) {
        flashStartAlpha_ = f->startAlpha;
        flashEndAlpha_ = f->endAlpha;
    }
    if (engine::GameObject* o = findObjectByPath(*this, "parts")) parts = o->getComponent<engine::Animation>();
    kick_.clear();
    if (engine::AnimationTrack* t = kickTrack())
        for (const engine::AnimationKey& k : t->keys) kick_.push_back(k.value);
    Apply();
}

void ComfortSettings::update() {
    if (appliedChanges_ != PlayerOptions::changes()) Apply();
}

// Searched anew at each use, since a kept pointer into the clips' vectors would dangle if they
// were refilled. In a scene named "abc" the clip is "abc fire".
engine::AnimationTrack* ComfortSettings::kickTrack() {
    engine::Animation* player = parts.get();
    if (!player) return nullptr;
    const std::string fire = host().activeScene().name() + " fire";
    for (engine::AnimationClip& c : player->clips)
        if (c.name == fire)
            for (engine::AnimationTrack& t : c.tracks)
                if (t.path == "pivot" && t.property == engine::TrackProperty::Position) return &t;
    return nullptr;
}

void ComfortSettings::Apply() {
    engine::SceneHost& h = host();
    appliedChanges_ = PlayerOptions::changes();
    if (engine::ParticleSystem* f = flash.get()) {
        const float brightness = PlayerOptions::flashScale(h);
        f->startAlpha = flashStartAlpha_ * brightness;
        f->endAlpha = flashEndAlpha_ * brightness;
    }
    // The size check keeps the index inside both lists should the track's keys have changed since
    // start. At a motion of 0.5 a key of (0.2, 0, 0) becomes (0.1, 0, 0).
    if (engine::AnimationTrack* t = kickTrack(); t && t->keys.size() == kick_.size()) {
        const float motion = PlayerOptions::motionScale(h);
        for (std::size_t i = 0; i < kick_.size(); ++i) t->keys[i].value = kick_[i] * motion;
    }
    if (engine::AudioDevice* audio = h.services().audio) {
        audio->setGroupVolume(engine::SoundGroup::Effects, PlayerOptions::effectsVolume(h));
        audio->setGroupVolume(engine::SoundGroup::Interface, PlayerOptions::interfaceVolume(h));
    }
}

void ComfortSettings::fields(engine::FieldVisitor& v) {
    v.field("flash", flash);
    v.field("parts", parts);
}

} // namespace game
