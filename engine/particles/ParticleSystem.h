// A particle effect (flash, smoke, ejected cases): play, stop and a playback speed, plus the
// particles each play throws out, simulated in world units so that they can be drawn: gravity,
// drag, growth and fading over a lifetime, spin, and a floor they bounce on and come to rest.
// Plays are traced as "particle"; landings on the floor are reported to the object's
// behaviours (`onParticleCollision`). A renderer on the same object is how each particle looks
// (its art or shape, colour and sorting order), not a sprite of its own.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

struct Particle {
    Vector2 position; // world units
    Vector2 velocity; // world units per second
    float angle = 0; // degrees, counter-clockwise
    float spin = 0; // degrees per second
    float age = 0; // seconds
    float life = 1; // seconds
    float length = 1; // a petal's length as a share of its size (a flash's petals differ)
    int bounces = 0;
    bool resting = false; // lying on the floor

    float progress() const { return life > 0 ? age / life : 1; }
};

// A particle meeting the floor: where, how fast it was falling, which of its bounces it was (1 for
// the first), and whether it came to rest there.
struct ParticleLanding {
    Vector2 position;
    float speed = 0;
    int bounces = 0;
    bool resting = false;
};

class ParticleSystem : public ComponentType<ParticleSystem> {
public:
    static constexpr std::string_view kTypeName = "ParticleSystem";

    float duration = 0.5f; // seconds of one burst at speed 1
    float simulationSpeed = 1.0f; // playback speed
    bool loop = false;
    int count = 8; // particles per burst
    enum class Blend { Alpha, Additive }; // how particles meet what is under them; additive glows
    Blend blend = Blend::Alpha;

    // How the particles move. A lifetime of 0 means the burst's duration.
    float lifetime = 0;
    Vector2 velocity{0, 0}; // at emission, world units per second
    float spread = 0; // random change of each velocity component, +-
    float gravity = 0; // downward acceleration; negative rises
    float drag = 0; // share of velocity lost per second
    float spin = 0; // degrees per second at emission, random sign
    float spinSpread = 0; // random change of the spin, +-
    bool hasFloor = false;
    float floorHeight = 0; // world y the particles land on
    float bounciness = 0.35f; // share of the falling speed kept by a bounce
    float friction = 0.5f; // share of the sliding speed kept by a bounce
    // How they look over their life: size in world units and alpha, from birth to death.
    float startSize = 0.1f, endSize = 0.1f;
    float startAlpha = 1, endAlpha = 0;
    int petals = 0; // >0: a flash, particles laid out as a star of petals
    int seed = 1;

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    // The live particles, moved up to now. Particles with no floor to meet touch nothing but the
    // picture, so their motion is caught up only when they are looked at or a burst adds to
    // them: a headless run that never draws pays for it once a shot, not once a frame.
    const std::vector<Particle>& particles() const {
        settle();
        return particles_;
    }
    float sizeOf(const Particle& p) const;
    float alphaOf(const Particle& p) const;
    // Landings on the floor since the system was created.
    int collisionCount() const { return collisions_; }
    // The landings of the latest step that had any, in the order the behaviours hear of them.
    const std::vector<ParticleLanding>& landings() const { return landings_; }

    // Moves the particles by dt seconds of their own time (no burst bookkeeping); the frame's
    // advance calls it with the frame time times the playback speed.
    void simulate(float dt);

    bool advancesWithTime() const override { return true; }
    void advance(float dt) override;
    void fields(FieldVisitor& v) override;

    static constexpr std::size_t kMaxParticles = 256;

private:
    float random(); // uniform in [0, 1)
    void emit();
    void settle() const;

    bool playing_ = false;
    float elapsed_ = 0;
    std::vector<Particle> particles_;
    std::uint64_t rng_ = 0;
    bool seeded_ = false;
    int collisions_ = 0;
    std::vector<ParticleLanding> landings_;
    mutable float unsettled_ = 0; // seconds of motion not yet applied (systems with no floor)
    // Kept between steps so that a step allocates nothing once they have grown: the substeps of
    // the step being taken, the landings it makes, the behaviours told of them.
    struct Step {
        float h; // seconds
        float leftAfter; // seconds of the step after this substep
        float fall; // gravity * h
        float keep; // share of the velocity the drag leaves
    };
    std::vector<Step> steps_;
    std::vector<ParticleLanding> landingsAhead_;
    std::vector<class Behaviour*> listeners_;
};

inline std::span<const EnumValueName> enumNames(ParticleSystem::Blend) {
    static constexpr EnumValueName names[] = {{"alpha", static_cast<int>(ParticleSystem::Blend::Alpha)},
                                              {"additive", static_cast<int>(ParticleSystem::Blend::Additive)}};
    return names;
}

} // namespace engine
