// Prebacaj's trigger on a bolt action: the bolt, not the shot, works the action, so a pull fires
// once and the bolt must be lifted (cocking the striker), drawn, pushed and turned down again.
#include "game/weapon/BoltAction.h"
#include "game/weapon/Prebacaj.h"

namespace game {

void Prebacaj::pullBolt() {
    CanFire = false; // one shot a pull, whatever the mode
    BoltAction* bolt = boltAction.get();
    if (isOptions || !bolt) return;
    if (modeOfFire == ModeOfFire::Safe) {
        notLoadedSound->play();
        return;
    }
    // Not turned down, or the striker already down: the sear holds nothing, the trigger is dead.
    if (!bolt->locked() || !bolt->cocked() || tooEarly()) return;
    bolt->strikerFell();
    // A dud struck again stays a dud: only drawing it out clears it.
    if (bolt->chamber() != BoltAction::Chamber::Live || malfunction.now == MalfunctionKind::Dud) {
        notLoadedSound->play();
        return;
    }
    if (takeMalfunction(countt - 1) == MalfunctionKind::Dud) {
        // The round stays chambered, live, until the bolt draws it out.
        dudClick();
        return;
    }
    bolt->roundFired();
    readyToFire = false;
    Shoot();
}

} // namespace game
