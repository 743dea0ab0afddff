#include "game/core/GameServices.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"

namespace game {

engine::PreferenceStore& GameServices::prefs(engine::SceneHost& host) { return host.prefs(); }

engine::AppServices& GameServices::app(engine::SceneHost& host) { return *host.services().app; }

engine::AdService* GameServices::ads(engine::SceneHost& host) { return host.services().ads; }

bool GameServices::online(engine::SceneHost& host) { return host.services().reachability->online(); }

void GameServices::loadScene(engine::SceneHost& host, int buildIndex) { host.loadScene(buildIndex); }

void GameServices::onSceneLoaded(const engine::Component& owner, std::function<void(engine::Scene&)> fn) {
    owner.host().addSceneLoadedListener([id = owner.id(), fn = std::move(fn)](engine::Scene& s) {
        if (engine::Object::alive(id)) fn(s);
    });
}

} // namespace game
