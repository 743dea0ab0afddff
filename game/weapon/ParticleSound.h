// The sound of spent cases landing: on the particle system that throws them out, each case that
// meets the floor plays "sounds/shell 1" or "sounds/shell 2", in turn. Each landing rings at a
// pitch and level of its own: louder the faster the case falls, softer on each bounce, brighter
// where it lands on a case already lying there ("sounds/shell on shell", where the scene has it).
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ParticleSound : public engine::ComponentType<ParticleSound, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "ParticleSound";

    // How far apart two landings' pitches are at least, and how far either side of 1 they go.
    static constexpr float kPitchStep = 0.025f, kPitchSpread = 0.09f;
    // The falling speed (world units a second) of a case's first landing at full level.
    static constexpr float kFullSpeed = 6.0f;

    void awake() override;
    void start() override;
    void onParticleCollision(engine::GameObject& other) override;
    void fields(engine::FieldVisitor& v) override;

private:
    float nextPitch();
    float random(); // uniform in [0, 1)
    bool onACase(const engine::ParticleLanding& landing) const;

    engine::Ref<engine::AudioSource> audios;
    engine::Ref<engine::AudioSource> audios2;
    engine::Ref<engine::AudioSource> onCase_; // optional
    engine::Ref<engine::ParticleSystem> system_;
    int menja = 1; // 1: the first sound plays next; anything else the second
    int heard_ = 0; // landings handled, to match each call with its landing
    float lastPitch_ = 1;
    std::uint32_t rng_ = 0x9e3779b9u;
};

} // namespace game
