/*
 * Moves behaviours between live and quiet, with enabledCalled_ keeping onEnable and onDisable in
 * pairs. A change of one behaviour's flag enters through enabledChanged, a change of a whole
 * object through activateObject or deactivateObject, and both end in the same two per-behaviour
 * functions.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace engine {

void Behaviour::startRoutine(Routine routine) { host().startRoutine(*this, std::move(routine)); }

void Behaviour::enabledChanged() {
    GameObject& o = gameObject();
    if (o.destroyed() || !o.scene().live() || !o.activeInHierarchy()) return;
    if (enabled()) activateBehaviour(*this);
    else deactivateBehaviour(*this);
}

void activateBehaviour(Behaviour& b) {
    if (!b.alive()) return; // a component destroyed on its own
    // A disabled behaviour still gets awake here; only onEnable waits for the enabled flag.
    if (!b.awoken_) {
        b.awoken_ = true;
        b.awake();
        // awake may have switched things off again.
        if (b.gameObject().destroyed() || !b.gameObject().activeInHierarchy()) return;
    }
    if (b.enabled() && !b.enabledCalled_) {
        // Set before the hook, so an onEnable that disables its own behaviour still gets the
        // matching onDisable.
        b.enabledCalled_ = true;
        if (!b.started_) b.gameObject().scene().behaviourMayStart();
        b.onEnable();
    }
}

void deactivateBehaviour(Behaviour& b) {
    if (!b.enabledCalled_) return;
    b.enabledCalled_ = false;
    // A scene without a host has no routines to stop.
    if (SceneHost* e = b.gameObject().scene().hostOrNull()) e->stopRoutines(b);
    b.onDisable();
}

void activateObject(GameObject& o) {
    // By index: a hook may add components.
    for (std::size_t i = 0; i < o.behaviours().size(); ++i) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        activateBehaviour(*o.behaviours()[i]);
    }
}

void deactivateObject(GameObject& o) {
    for (std::size_t i = 0; i < o.behaviours().size(); ++i) deactivateBehaviour(*o.behaviours()[i]);
}

} // namespace engine
