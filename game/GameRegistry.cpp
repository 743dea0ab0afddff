#include "game/GameRegistry.h"

#include "game/device/registerDevice.h"
#include "game/weapon/registerWeapon.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry) {
    engine::registerEngineComponents(registry);
    registerWeapon(registry);
    registerDevice(registry);
}

} // namespace game
