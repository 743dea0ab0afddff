// Prebacaj's side of a revolver's reload: the reload clip loads all five chambers at once and
// the weapon is locked for the clip's length.
#include <string>

#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "Prebacaj";
} // namespace

void Prebacaj::setAllChambers(bool loaded) { fire1 = fire2 = fire3 = fire4 = fire5 = loaded; }

void Prebacaj::EjectBarrell() {
    if (revolver.disableReload || revolver.checkOut) return;
    revolver.disableReload = true;
    isOptions = true;
    // The dud goes out with the cases.
    if (malfunction.now == MalfunctionKind::Dud) malfunction.now = MalfunctionKind::None;
    requireClip(*anim, NameOfGun + " reload", kBehaviour);
    anim->play(NameOfGun + " reload");
    setAllChambers(true);
    startRoutine(RRBullets());
}

engine::Routine Prebacaj::RRBullets() {
    // The clip's length at normal speed: slow motion does not lengthen the reload.
    co_await engine::waitSeconds(requireClip(*anim, NameOfGun + " reload", kBehaviour).length());
    isOptions = false;
    countt = Count;
    revolver.disableReload = false;
    showCount();
}

void Prebacaj::newRevolverReload() {
    startRoutine(RRBullets());
    setAllChambers(true);
}

void Prebacaj::EjectBullets() {
    setAllChambers(false);
    countt = 0;
}

} // namespace game
