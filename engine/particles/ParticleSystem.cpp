#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/LoopTime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"

namespace engine {

namespace {

// Below this speed a bounce ends the case's travel: it would only jitter on the floor.
constexpr float kRestSpeed = 0.25f;
// Fixed substeps keep a bounce the same whatever the frame rate.
constexpr float kStep = 1.0f / 240.0f;
// The longest step of motion caught up at once for particles with no floor: a drawn frame is
// one step, a burst after a few undrawn frames a step or two.
constexpr float kCatchUpStep = 1.0f / 15.0f;

} // namespace

float ParticleSystem::random() {
    if (!seeded_) {
        rng_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
        seeded_ = true;
    }
    // splitmix64: small, fast, and the same sequence on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::emit() {
    settle();
    Vector3 at = gameObject().transform().position();
    float life = lifetime > 0 ? lifetime : duration;
    // Each shot's flash is a star turned and shaped anew.
    float turn = random() * 360.0f;
    int n = std::max(0, count);
    for (int i = 0; i < n; ++i) {
        Particle p;
        p.position = {at.x, at.y};
        p.velocity = {velocity.x + (random() * 2 - 1) * spread, velocity.y + (random() * 2 - 1) * spread};
        p.life = life;
        if (petals > 0) {
            p.angle = turn + 360.0f * static_cast<float>(i % petals) / static_cast<float>(petals) + (random() * 2 - 1) * 12.0f;
            p.length = 0.55f + 0.45f * random();
        } else {
            p.angle = random() * 360.0f;
        }
        float s = spin + (random() * 2 - 1) * spinSpread;
        p.spin = random() < 0.5f ? -s : s;
        if (particles_.size() >= kMaxParticles) particles_.erase(particles_.begin());
        particles_.push_back(p);
    }
}

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
    emit();
    SceneHost& e = host();
    if (e.tracing())
        e.emit(
            TraceEvent{0, "particle", {}}.with("path", gameObject().path()).with("speed", static_cast<double>(simulationSpeed)));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    float t = std::clamp(p.progress(), 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

float ParticleSystem::alphaOf(const Particle& p) const {
    float t = std::clamp(p.progress(), 0.0f, 1.0f);
    return std::clamp(startAlpha + (endAlpha - startAlpha) * t, 0.0f, 1.0f);
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0 || particles_.empty()) return;
    int landed = 0;
    std::vector<ParticleLanding> landings;
    // Each particle moves on its own, in steps of at most kStep when there is a floor to meet
    // (a frame's step would let a fast case sink into it) and in one step of the frame otherwise;
    // one that lies on the floor only ages, in one go, so a floor covered with cases costs next
    // to nothing.
    const float step = hasFloor ? kStep : std::min(dt, kCatchUpStep);
    for (Particle& p : particles_) {
        if (p.resting) {
            p.age += dt;
            continue;
        }
        float left = dt;
        while (left > 0 && p.age < p.life) {
            float h = std::min(left, step);
            left -= h;
            p.age += h;
            if (p.resting) {
                p.age += left;
                break;
            }
            p.velocity.y -= gravity * h;
            p.velocity = p.velocity * std::max(0.0f, 1.0f - drag * h);
            p.position = p.position + p.velocity * h;
            p.angle += p.spin * h;
            if (hasFloor && p.position.y <= floorHeight && p.velocity.y < 0) {
                p.position.y = floorHeight;
                ++landed;
                ++p.bounces;
                float up = -p.velocity.y * bounciness;
                landings.push_back({p.position, -p.velocity.y, p.bounces, up < kRestSpeed});
                if (up < kRestSpeed) {
                    p.resting = true;
                    p.velocity = {0, 0};
                    p.spin = 0;
                    // A case lies on its side.
                    p.angle = std::round(p.angle / 180.0f) * 180.0f;
                } else {
                    p.velocity = {p.velocity.x * friction, up};
                    p.spin *= friction;
                }
            }
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (landed > 0) {
        collisions_ += landed;
        landings_ = std::move(landings);
        // Listed first: a behaviour's reaction may add or remove components.
        std::vector<Behaviour*> listeners;
        for (auto& c : gameObject().components())
            if (Behaviour* b = c->asBehaviour(); b && b->enabled()) listeners.push_back(b);
        for (Behaviour* b : listeners)
            for (int i = 0; i < landed; ++i) b->onParticleCollision(gameObject());
    }
}

void ParticleSystem::settle() const {
    if (unsettled_ <= 0) return;
    float t = unsettled_;
    unsettled_ = 0;
    // Moving the particles is not a change of what the system is, only of when it is worked out.
    const_cast<ParticleSystem*>(this)->simulate(t);
}

void ParticleSystem::advance(float dt) {
    if (hasFloor) simulate(dt * simulationSpeed);
    else if (!particles_.empty() && dt * simulationSpeed > 0) unsettled_ += dt * simulationSpeed;
    if (!playing_) return;
    elapsed_ += dt * simulationSpeed;
    if (elapsed_ >= duration) {
        if (loop && duration > 0) {
            // Wrapped in one step; a new burst for each lap, but no more than the pool holds.
            const LoopTime wrapped = wrapLoop(elapsed_, duration);
            elapsed_ = wrapped.time;
            const double bursts = std::min(wrapped.laps, 4.0);
            for (int i = 0; i < static_cast<int>(bursts); ++i) emit();
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::fields(FieldVisitor& v) {
    v.field("duration", duration, Range::aboveZero());
    v.field("simulationSpeed", simulationSpeed);
    v.field("loop", loop);
    v.field("count", count);
    v.field("lifetime", lifetime);
    v.field("velocity", velocity);
    v.field("spread", spread);
    v.field("gravity", gravity);
    v.field("drag", drag);
    v.field("spin", spin);
    v.field("spinSpread", spinSpread);
    v.field("hasFloor", hasFloor);
    v.field("floorHeight", floorHeight);
    v.field("bounciness", bounciness);
    v.field("friction", friction);
    v.field("startSize", startSize);
    v.field("endSize", endSize);
    v.field("startAlpha", startAlpha);
    v.field("endAlpha", endAlpha);
    v.field("petals", petals);
    v.field("seed", seed);
    v.field("blend", blend);
}

} // namespace engine
