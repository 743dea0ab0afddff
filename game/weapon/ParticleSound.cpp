/*
 * Plays one of two landing sounds, in turn, each time a particle collides. awake must find both
 * sources before start sets their volume.
 */
#include "game/weapon/ParticleSound.h"

#include "engine/core/FieldVisitor.h"
#include "game/weapon/Lookup.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "ParticleSound";
} // namespace

void ParticleSound::awake() {
    audios = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 1", kBehaviour);
    audios2 = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 2", kBehaviour);
}

void ParticleSound::start() {
    if (auto* a = audios.get()) a->volume = 0.7f;
    if (auto* a = audios2.get()) a->volume = 0.7f;
}

// A one-shot, so cases landing close together do not cut one another off.
void ParticleSound::onParticleCollision(engine::GameObject&) {
    // Any value but 1 plays the second sound and leaves 1, so a loaded 7 is back in step after one
    // collision.
    const bool first = menja == 1;
    menja = first ? 2 : 1;
    if (auto* a = (first ? audios : audios2).get()) a->playOneShot(1.0f);
}

void ParticleSound::fields(engine::FieldVisitor& v) { v.field("menja", menja); }

} // namespace game
