// Applies the player's comfort options (PlayerOptions) in the frame they change and when a scene
// starts: the muzzle flash's brightness, the gun's kick as it fires (its "fire" clip's move of
// the whole gun; "reduce motion"), and the mixer's two volumes, of the effects and of the
// interface. On a gun scene's canvas, and on the shared canvas of the menu for the volumes.
#pragma once
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class ComfortSettings : public engine::ComponentType<ComfortSettings, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "ComfortSettings";

    // --- found at start, where the scene has them
    engine::Ref<engine::ParticleSystem> flash; // "parts/pivot/flash"
    engine::Ref<engine::Animation> parts; // "parts", whose clip "NAME fire" kicks "pivot"

    // Sets everything as the stored options have it.
    void Apply();

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;

private:
    engine::AnimationTrack* kickTrack();

    int appliedChanges_ = -1;
    float flashStartAlpha_ = 1, flashEndAlpha_ = 0; // as the scene has them
    std::vector<engine::Vector3> kick_; // the kick's keys as the scene has them
};

} // namespace game
