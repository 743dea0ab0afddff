#include "game/weapon/registerWeapon.h"

#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"

namespace game {

void registerWeapon(engine::ComponentRegistry& registry) {
    registry.add<Prebacaj>();
    registry.add<Repertir>();
    registry.add<Reload>();
}

} // namespace game
