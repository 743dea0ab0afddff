// A particle effect (flash, smoke, ejected cases): play, stop and a playback speed. Plays are
// traced as "particle".
#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public ComponentType<ParticleSystem> {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";

    float duration = 0.5f;        // seconds of one burst at speed 1
    float simulationSpeed = 1.0f; // playback speed
    bool loop = false;
    int count = 8;                // particles per burst, for drawing
    std::string blend = "alpha";  // how particles meet what is under them: "alpha" or "additive" (glows)

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    bool advancesWithTime() const override { return true; }
    void advance(float dt) override;
    void fields(FieldVisitor& v) override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
};

} // namespace engine
