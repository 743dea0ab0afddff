#include "game/weapon/registerWeapon.h"

#include "game/weapon/CameraIn.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/RevolverScript.h"
#include "game/weapon/rotateOk.h"

namespace game {

void registerWeapon(engine::ComponentRegistry& registry) {
    registry.add<Prebacaj>();
    registry.add<Repertir>();
    registry.add<Reload>();
    registry.add<RevolverScript>();
    registry.add<CameraIn>();
    registry.add<rotateOk>();
    registry.add<FireRate>();
}

} // namespace game
