#include "engine/particles/ParticleSystem.h"

#include "engine/content/FieldVisitor.h"
#include "engine/loop/Engine.h"
#include "engine/math/LoopTime.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
    Engine& e = Engine::current();
    if (e.tracing())
        e.emit(TraceEvent{0, "particle", {}}
                   .with("path", gameObject().path())
                   .with("speed", static_cast<double>(simulationSpeed)));
}

void ParticleSystem::advance(float dt) {
    if (!playing_) return;
    elapsed_ += dt * simulationSpeed;
    if (elapsed_ >= duration) {
        if (loop && duration > 0) {
            elapsed_ = wrapLoop(elapsed_, duration).time;
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::fields(FieldVisitor& v) {
    v.positiveField("duration", duration);
    v.field("simulationSpeed", simulationSpeed);
    v.field("loop", loop);
    v.field("count", count);
}

} // namespace engine
