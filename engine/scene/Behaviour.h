// The base of the game's behaviours: lifecycle hooks that the engine calls in the frame order
// of the engine, and frame routines that belong to the behaviour and stop with it.
#pragma once
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    // Once, when the object is first active in a live scene.
    virtual void awake() {}
    // Each time the behaviour becomes enabled on an active object.
    virtual void onEnable() {}
    // Once, in the first frame after it was enabled, before any fixed step or update.
    virtual void start() {}
    // These defaults do nothing, and once one has run the frame loop calls it no more for this
    // behaviour (an override has no need to call them).
    virtual void update() { noUpdate_ = true; }
    virtual void fixedUpdate() { noFixedUpdate_ = true; }
    // When disabled, deactivated or destroyed; its routines have stopped.
    virtual void onDisable() {}
    virtual void onParticleCollision(class GameObject&) {}

    // Runs a routine that has already taken its first step; it resumes until it ends or this
    // behaviour is disabled, deactivated or destroyed.
    void startRoutine(Routine routine);

    Behaviour* asBehaviour() override { return this; }
    bool started() const { return started_; }
    // False once the default update (fixed update) has run: the type has none of its own.
    bool mayUpdate() const { return !noUpdate_; }
    bool mayFixedUpdate() const { return !noFixedUpdate_; }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o) {}
    void enabledChanged() override;

private:
    friend class Engine;
    friend void activateBehaviour(Behaviour&);
    friend void deactivateBehaviour(Behaviour&);
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onEnable ran and onDisable has not
    bool noUpdate_ = false; // the default update ran: the type has none of its own
    bool noFixedUpdate_ = false;
};

} // namespace engine
