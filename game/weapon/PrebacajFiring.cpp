// Prebacaj's firing by family: the rifle's and the AR-15's stroke, the pistol with its
// hammer, the shotgun's shot and its reload, shell by shell.
#include "game/weapon/Prebacaj.h"

#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

void Prebacaj::ShootRifle() {
    if (!rifleReady()) return;
    cycling_ = takeMalfunction(magOut ? 0 : countt - 1);
    if (cycling_ == MalfunctionKind::Dud) {
        cycling_ = MalfunctionKind::None;
        dudClick();
        return;
    }
    readyToFire = false;
    startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    Shoot();
}

void Prebacaj::ShootAr15() { ShootRifle(); }

engine::Routine Prebacaj::ShootPistol() {
    if (!rifleReady()) co_return;
    const MalfunctionKind ending = takeMalfunction(magOut ? 0 : countt - 1);
    if (ending == MalfunctionKind::Dud) {
        // The hammer falls on the dud and stays down until the slide is worked.
        dudClick();
        if (pistol.withHammer) HammerAttack();
        co_return;
    }
    readyToFire = false;
    if (pistol.withHammer) {
        HammerAttack();
        co_await engine::waitSeconds(delayedTime * 0.25f);
        // A slide worked while the hammer fell may have ejected the last round: nothing to fire.
        if (countt == 0) co_return;
    }
    cycling_ = ending;
    startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    Shoot();
}

void Prebacaj::ShootShotgun() {
    if (countt == 0 || tooEarly()) return;
    if (!readyToFire) {
        notLoadedSound->play();
        return;
    }
    if (isFired) return;
    if (takeMalfunction(countt - 1) == MalfunctionKind::Dud) {
        dudClick();
        return;
    }
    if (isShotgun) startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    if (modeOfFire == ModeOfFire::Single && isSemiShotgun) {
        readyToFire = false;
        isFired = true;
    }
    Shoot();
    if (countt == 0) {
        if (Repertir* r = repertir.get()) {
            r->firstTimeRep = false;
            r->PrviReload = false;
        }
        readyToFire = false;
    }
}

// One pull of the double's selective trigger: the lock it falls on fires its barrel, clicks on an
// empty chamber or a dud, and nothing happens while the gun is open.
void Prebacaj::ShootBreak() {
    BreakAction* b = breakAction.get();
    if (!b || tooEarly()) return;
    const bool dud = b->nextFires() && takeMalfunction(countt - 1) == MalfunctionKind::Dud;
    switch (b->pull(dud)) {
    case BreakAction::Pull::Fire: Shoot(); break;
    case BreakAction::Pull::Click:
        if (dud) dudClick();
        else notLoadedSound->play();
        counter = 0;
        break;
    case BreakAction::Pull::Nothing: break;
    }
}

engine::Routine Prebacaj::TranslateRep(engine::Transform& repTransfrom, engine::Vector3 startPos, engine::Vector3 endPos,
                                       float time) {
    if (engine::Renderer* r = zrnoRenderer_.get()) r->setEnabled(false);
    isOptions = true;
    const LocalPositionWriter back{&repTransfrom, startPos, endPos};
    // A case caught in the port or two rounds at the chamber stop the forward stroke short.
    const bool heldOpen = cycling_ == MalfunctionKind::Stovepipe || cycling_ == MalfunctionKind::DoubleFeed;
    const LocalPositionWriter forward{&repTransfrom, endPos, heldOpen ? actionHeldOpen() : startPos};
    return timedLegs(
        host().time(), (1 / time) * 2, [back, forward](int leg, float c) { leg == 0 ? back(c) : forward(c); },
        [this, time](int leg) -> NextLeg {
            if (leg == 0) {
                recoilBackStrokeEnd();
                // After its last round a pistol's slide stays back until it is racked; the
                // release of the slide clears uZadnjiPolozaj.
                if (isPistol && countt == 0) return std::nullopt;
                return 1 / time;
            }
            isOptions = false;
            pistol.uZadnjiPolozaj = false;
            return std::nullopt;
        });
}

void Prebacaj::recoilBackStrokeEnd() {
    if (cycling_ != MalfunctionKind::None) {
        malfunctionAtBackStroke(std::exchange(cycling_, MalfunctionKind::None));
        return;
    }
    Repertir* r = repertir.get();
    if (r) r->CallRepertir();
    if (engine::Renderer* head = zrnoRenderer_.get()) head->setEnabled(true);
    if (countt != 0) {
        readyToFire = true;
    } else {
        readyToFire = false;
        if (isPistol && r) r->scrollDistanceX = r->scrollDistanceXMax();
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
    }
    ejectShell->simulationSpeed = 1 / sliderValue();
    ejectShell->play();
    if (countt == 0) {
        if (isPistol) {
            // The slide stays locked back, and the weapon is free at once.
            isOptions = false;
            pistol.uZadnjiPolozaj = true;
            if (r) {
                r->scrollDistanceX = r->transform().position().x;
                r->firstTimeRep = false;
            }
        } else if (isShotgun) {
            if (r) {
                r->firstTimeRep = false;
                r->PrviReload = false;
            }
        }
    }
}

void Prebacaj::HammerAttack() {
    // A hammer that is already down has no fall to make.
    if (!nategnut) return;
    engine::GameObject* hammer = pistol.hammer.get();
    if (!hammer) return;
    engine::Transform& t = hammer->transform();
    startRoutine(RotateObjectPistol(t, t.localRotation(), engine::Quaternion::identity(), delayedTime * 0.5f));
}

engine::Routine Prebacaj::RotateObjectPistol(engine::Transform& thisTransform, engine::Quaternion startPos,
                                             engine::Quaternion endPos, float time) {
    const LocalRotationWriter fall{&thisTransform, startPos, endPos};
    const LocalRotationWriter cock{&thisTransform, endPos, startPos};
    return timedLegs(
        host().time(), 2 / time, [fall, cock](int leg, float c) { leg == 0 ? fall(c) : cock(c); },
        [this, time](int leg) -> NextLeg {
            if (leg == 0) {
                if (countt == 0 || malfunction.now == MalfunctionKind::Dud) {
                    // Nothing left to fire, or it fell on a dud: the hammer stays down.
                    if (Repertir* r = repertir.get()) r->clampedz = 0;
                    nategnut = false;
                    return std::nullopt;
                }
                return (1 / time) * 2.9f;
            }
            nategnut = true;
            return std::nullopt;
        });
}

void Prebacaj::RotateHammer() {
    engine::GameObject* hammer = pistol.hammer.get();
    Repertir* r = repertir.get();
    if (!hammer || !r) return;
    // Three fire delays make this six times slower than HammerAttack's half delay: 0.36 s against
    // 0.06 s at a delay of 0.12 s.
    startRoutine(RotateObjectPistol(hammer->transform(), engine::Quaternion::aboutZ(r->HammerRotation),
                                    engine::Quaternion::aboutZ(0), delayedTime * 3));
}

void Prebacaj::ShotGunReloadFull() {
    if (BreakAction* b = breakAction.get()) {
        b->Reload();
        return;
    }
    // A bolt action loads its magazine through the open action, only with the bolt back.
    if (isBolt) {
        if (BoltAction* b = boltAction.get()) b->LoadRounds();
        return;
    }
    if (working) return;
    working = true;
    startRoutine(CallReloadShotGun());
}

engine::Routine Prebacaj::CallReloadShotGun() {
    engine::SceneHost& e = host();
    const std::string ammoClip = NameOfGun + " ammo";
    // With Count 8 and 5 rounds loaded this makes three passes, about 0.9 s. countt is read afresh
    // on each pass, so rounds that leave the weapon in between are replaced too.
    while (countt < Count) {
        countt += 1;
        showCount();
        if (engine::Transform* prefab = shellPrefab.get()) {
            engine::GameObject& shell =
                e.instantiate(prefab->gameObject(), transform().position(), engine::Quaternion::identity());
            if (auto* a = shell.getComponent<engine::Animation>()) a->play(ammoClip);
            if (auto* s = shotgunAmmoIn.get()) s->play();
            e.destroy(shell, 4.03f);
        }
        co_await engine::waitSeconds(0.3f);
    }
    if (countt == Count) working = false;
}

} // namespace game
