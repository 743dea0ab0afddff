#include "game/GameRegistry.h"

#include "game/hud/registerHud.h"
#include "game/weapon/registerWeapon.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerWeapon(registry);
    registerHud(registry);
}

} // namespace game
