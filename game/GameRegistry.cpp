#include "game/GameRegistry.h"

#include "game/core/registerCore.h"
#include "game/weapon/registerWeapon.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerWeapon(registry);
    registerCore(registry);
}

} // namespace game
