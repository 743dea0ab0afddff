/*
 * Looks each service up through Engine::current() on every call and keeps no pointer, so the
 * answer follows the engine running at that moment.
 */
#include "game/core/GameServices.h"

#include "engine/loop/Engine.h"

namespace game {

engine::PreferenceStore& GameServices::prefs() { return engine::Engine::current().prefs(); }

engine::AppServices& GameServices::app() { return *engine::Engine::current().services().app; }

} // namespace game

namespace game {

engine::AdService* GameServices::ads() { return engine::Engine::current().services().ads; }

bool GameServices::online() { return engine::Engine::current().services().reachability->online(); }

void GameServices::loadScene(int buildIndex) { engine::Engine::current().loadScene(buildIndex); }

void GameServices::onSceneLoaded(const engine::Object& owner, std::function<void(engine::Scene&)> fn) {
    // Captures the owner's id instead of a reference, so a listener that outlives its owner can
    // test for that and do nothing.
    engine::Engine::current().addSceneLoadedListener([id = owner.id(), fn = std::move(fn)](engine::Scene& s) {
        if (engine::Object::alive(id)) fn(s);
    });
}

} // namespace game
