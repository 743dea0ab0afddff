// The sound of spent cases landing: on the particle system that throws them out, each case that
// meets the floor plays "sounds/shell 1" or "sounds/shell 2", in turn.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ParticleSound : public engine::ComponentType<ParticleSound, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "ParticleSound";

    void awake() override;
    void start() override;
    void onParticleCollision(engine::GameObject& other) override;
    void fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::AudioSource> audios;
    engine::Ref<engine::AudioSource> audios2;
    int menja = 1; // 1: the first sound plays next; anything else the second
};

} // namespace game
