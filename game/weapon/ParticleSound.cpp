#include "game/weapon/ParticleSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/Lookup.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "ParticleSound";
} // namespace

void ParticleSound::awake() {
    audios = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 1", kBehaviour);
    audios2 = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 2", kBehaviour);
    if (engine::GameObject* o = findObjectByPath(*this, "sounds/shell on shell"))
        onCase_ = o->getComponent<engine::AudioSource>();
    system_ = gameObject().getComponent<engine::ParticleSystem>();
}

void ParticleSound::start() {
    for (auto* a : {audios.get(), audios2.get(), onCase_.get()})
        if (a) a->volume = 0.7f;
}

float ParticleSound::random() {
    // xorshift32: the same cases ring the same way in every run.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// A pitch of its own, never within kPitchStep of the one before.
float ParticleSound::nextPitch() {
    float p = 1;
    for (int tries = 0; tries < 8; ++tries) {
        p = 1 + (2 * random() - 1) * kPitchSpread;
        if (std::fabs(p - lastPitch_) >= kPitchStep) break;
    }
    if (std::fabs(p - lastPitch_) < kPitchStep) p = lastPitch_ + (lastPitch_ < 1 ? kPitchStep : -kPitchStep);
    lastPitch_ = p;
    return p;
}

// Another case lies where this one comes down: within one case's length along the floor.
bool ParticleSound::onACase(const engine::ParticleLanding& landing) const {
    const engine::ParticleSystem* s = system_.get();
    if (!s) return false;
    const float reach = std::max(s->startSize, 0.05f);
    int near = 0;
    for (const engine::Particle& p : s->particles())
        if (p.resting && std::fabs(p.position.x - landing.position.x) < reach) ++near;
    // A case that came to rest here lies among them itself.
    return near > (landing.resting ? 1 : 0);
}

// A one-shot, so cases landing close together do not cut one another off.
void ParticleSound::onParticleCollision(engine::GameObject&) {
    const bool first = menja == 1;
    menja = first ? 2 : 1;
    engine::ParticleLanding landing{{0, 0}, kFullSpeed, 1};
    if (const engine::ParticleSystem* s = system_.get()) {
        // The step's landings are told one call each, in order: the calls heard so far say which.
        const auto& batch = s->landings();
        const int base = s->collisionCount() - static_cast<int>(batch.size());
        heard_ = std::max(heard_, base);
        const auto index = static_cast<std::size_t>(heard_ - base);
        if (index < batch.size()) landing = batch[index];
        ++heard_;
    }
    const float level = std::clamp(landing.speed / kFullSpeed, 0.2f, 1.0f) * (0.8f + 0.2f * random());
    const float pitch = nextPitch();
    engine::AudioSource* source = (first ? audios : audios2).get();
    if (onCase_ && onACase(landing)) source = onCase_.get();
    if (source) source->playOneShot(source->clip, level, pitch);
}

void ParticleSound::fields(engine::FieldVisitor& v) { v.field("menja", menja); }

} // namespace game
