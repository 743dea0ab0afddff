/*
 * Adds two components to the registry, and PlayerOptions as class state, since no object of it can
 * exist.
 */
#include "game/core/registerCore.h"

#include "game/core/GameManager.h"
#include "game/core/PlayerOptions.h"
#include "game/core/StartSceneCS.h"

namespace game {

void registerCore(engine::ComponentRegistry& registry) {
    registry.add<GameManager>();
    registry.add<StartSceneCS>();
    registry.addClassState<PlayerOptions>();
}

} // namespace game
