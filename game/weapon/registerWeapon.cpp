/*
 * Adds the weapon's behaviour types to the component registry the caller passes in, one templated
 * add per type, which needs the full class definition and so the header of each behaviour included
 * here.
 */
#include "game/weapon/registerWeapon.h"

#include "game/weapon/BreakAction.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/CameraIn.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/GripSafety.h"
#include "game/weapon/KunMove.h"
#include "game/weapon/LeverAction.h"
#include "game/weapon/LightsOnOff.h"
#include "game/weapon/ParticleSound.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/CylinderCheck.h"
#include "game/weapon/RevolverScript.h"
#include "game/weapon/Rot.h"
#include "game/weapon/XRay.h"
#include "game/weapon/launcherRep.h"
#include "game/weapon/rotateOk.h"

namespace game {

// Keeps no state of its own and works only on the registry given, so each registry that is to know
// these types needs its own call. A new behaviour takes two edits, its include above and one add
// below; each type is listed once.
void registerWeapon(engine::ComponentRegistry& registry) {
    registry.add<Prebacaj>();
    registry.add<Repertir>();
    registry.add<Reload>();
    registry.add<RevolverScript>();
    registry.add<BreakAction>();
    registry.add<CylinderCheck>();
    registry.add<CameraIn>();
    registry.add<rotateOk>();
    registry.add<FireRate>();
    registry.add<KunMove>();
    registry.add<launcherRep>();
    registry.add<LightsOnOff>();
    registry.add<ParticleSound>();
    registry.add<Rot>();
    registry.add<LeverAction>();
    registry.add<BoltAction>();
    registry.add<GripSafety>();
    registry.add<XRay>();
}

} // namespace game
