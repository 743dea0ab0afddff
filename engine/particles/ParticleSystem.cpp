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
// Steps of one call beyond which their list stops at the longest life left.
constexpr float kBoundedSteps = 64;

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
    const int n = std::max(0, count);
    // The pool holds the newest kMaxParticles: the oldest make room in one move, and of a burst
    // larger than the pool only its last ones are kept (each still draws its random numbers, so
    // what follows does not depend on the pool's size).
    if (particles_.capacity() < kMaxParticles) particles_.reserve(kMaxParticles);
    const std::size_t incoming = std::min(static_cast<std::size_t>(n), kMaxParticles);
    if (particles_.size() + incoming > kMaxParticles)
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() + incoming - kMaxParticles));
    const int firstKept = n - static_cast<int>(incoming);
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
        if (i >= firstKept) particles_.push_back(p);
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
    // Each particle moves on its own, in steps of at most kStep when there is a floor to meet
    // (a frame's step would let a fast case sink into it) and in one step of the frame otherwise;
    // one that lies on the floor only ages, in one go, so a floor covered with cases costs next
    // to nothing. The steps of dt are the same for every particle, so they and what they do to a
    // velocity are worked out once; the loop below only applies them.
    const float step = hasFloor ? kStep : std::min(dt, kCatchUpStep);
    // A long catch-up needs its steps only as far as the longest life still to run: past it
    // every particle that moves has died (the margin is far beyond what summing the steps can
    // be off by), and the steps are not kept for the rest.
    float needed = dt;
    const bool bounded = dt > kBoundedSteps * step;
    if (bounded) {
        float most = 0;
        for (const Particle& p : particles_)
            if (!p.resting) most = std::max(most, p.life - p.age);
        needed = most + 1.0f;
    }
    steps_.clear();
    // (What is left of a huge step may not shrink by a substep at all; the steps taken are
    // counted apart.)
    for (float left = dt, taken = 0; left > 0 && (!bounded || taken < needed);) {
        const float h = std::min(left, step);
        left -= h;
        taken += h;
        steps_.push_back({h, left, gravity * h, std::max(0.0f, 1.0f - drag * h)});
    }
    const Step* const steps = steps_.data();
    const std::size_t stepCount = steps_.size();
    const bool floor = hasFloor;
    const float floorY = floorHeight, bounce = bounciness, slide = friction;
    landingsAhead_.clear();
    bool died = false;
    for (Particle& p : particles_) {
        if (p.resting) {
            p.age += dt;
            died = died || p.age >= p.life;
            continue;
        }
        float age = p.age;
        const float life = p.life;
        float px = p.position.x, py = p.position.y, vx = p.velocity.x, vy = p.velocity.y;
        float angle = p.angle, spinNow = p.spin;
        for (std::size_t k = 0; k < stepCount && age < life; ++k) {
            const Step& s = steps[k];
            age += s.h;
            vy -= s.fall;
            vx *= s.keep;
            vy *= s.keep;
            px += vx * s.h;
            py += vy * s.h;
            angle += spinNow * s.h;
            if (floor && py <= floorY && vy < 0) {
                py = floorY;
                ++p.bounces;
                const float up = -vy * bounce;
                landingsAhead_.push_back({{px, py}, -vy, p.bounces, up < kRestSpeed});
                if (up < kRestSpeed) {
                    p.resting = true;
                    vx = vy = 0;
                    spinNow = 0;
                    // A case lies on its side.
                    angle = std::round(angle / 180.0f) * 180.0f;
                    // Lying still, it only ages through the rest of the step.
                    if (k + 1 < stepCount && age < life) {
                        age += steps[k + 1].h;
                        age += steps[k + 1].leftAfter;
                    }
                    break;
                }
                vx *= slide;
                vy = up;
                spinNow *= slide;
            }
        }
        p.age = age;
        p.position = {px, py};
        p.velocity = {vx, vy};
        p.angle = angle;
        p.spin = spinNow;
        died = died || age >= life;
    }
    if (died) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    const int landed = static_cast<int>(landingsAhead_.size());
    if (landed > 0) {
        collisions_ += landed;
        landings_.swap(landingsAhead_);
        // Listed first: a behaviour's reaction may add or remove components. The list's storage
        // is kept between landings; a reaction that lands particles again gets a list of its own.
        std::vector<Behaviour*> listeners = std::move(listeners_);
        listeners.clear();
        for (auto& c : gameObject().components())
            if (Behaviour* b = c->asBehaviour(); b && b->enabled()) listeners.push_back(b);
        for (Behaviour* b : listeners)
            for (int i = 0; i < landed; ++i) b->onParticleCollision(gameObject());
        listeners_ = std::move(listeners);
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
