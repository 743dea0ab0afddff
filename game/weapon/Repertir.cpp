/*
 * Drives the hand-worked part of a weapon: a slide or pump dragged along its local x axis, or a
 * revolver's hammer swung by a press. While the part is held, the finger's movement becomes a
 * clamped position, which is compared with the rest, eject and full-back points to play sounds,
 * throw out and feed cartridges, and change countt and readyToFire on the shared Prebacaj. The
 * cartridge object's active flag doubles as the record of a full chamber. Letting go of a slide
 * starts a timed return whose ending clears the flags that held off further input.
 */
#include "game/weapon/Repertir.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "Repertir";

// Needed for what the part does, found quietly when it is not.
template <class T>
engine::Ref<T> partComponent(const engine::Component& from, bool needed, engine::GameObject* object, std::string_view what) {
    if (!object) {
        if (needed)
            contentError("no object " + std::string(what) + " in scene " + activeSceneName(from.gameObject()) +
                         ", needed by Repertir; add it to the scene file");
        return nullptr;
    }
    if (needed) return &requireComponent<T>(*object, kBehaviour);
    // A quiet lookup can leave the ref empty, so the parts found this way are tested with get()
    // before they are used.
    return object->getComponent<T>();
}
} // namespace

void Repertir::awake() {
    // Fixed here for the object's life: update() tests inert_, so a later change of noUse through
    // DisableTouch() neither stops a working part nor wakes an inert one.
    inert_ = noUse;
    if (!noUse) {
        // Must come first: the lines below read the weapon's family flags through prebacaj and the
        // cartridge's position through bullet.
        findParts();
        PrviReload = true;
        if (engine::GameObject* selector = findObjectWithTag(*this, "rate of fire")) {
            fireRate = &requireComponent<FireRate>(*selector, kBehaviour);
            isAk47 = fireRate->isAk47;
        }

        RepOffSetX = transform().localPosition().x;
        scrollDistanceX = 0;
        scrollDeltaX = 0;
        clampedz = -HammerRotation;
        isOptions = false;
        outMagazin = false;
        firstTimeRep = true;
        // Pulling back lowers x. With a rest x of 1, a stroke of 3 and kadDaIzbaciUbaci 0.5,
        // horizontalLimitDefault is 2 and ubacivanjePos 1.5; the detectors negate them, so full
        // back is x = -2 and the eject point x = -1.5.
        horizontalLimit = horizontalLimitSet;
        horizontalLimitDefault = horizontalLimitSet - RepOffSetX;
        ubacivanjePos = horizontalLimitDefault - kadDaIzbaciUbaci;
        lockedTouch = false;

        pointA = transform().localPosition();
        isPistol = prebacaj->isPistol;
        withHammer = prebacaj->pistol.withHammer;

        if (engine::GameObject* b = bullet.get()) {
            // The cartridge's scene position is its place in the chamber; feeding raises it there
            // from bulletInValue below.
            EndPos = b->transform().localPosition();
            startPos = EndPos;
            startPos.y -= bulletInValue;
        }

        hammer = findObjectWithTag(*this, "hammer");
        isTouching = false;

        isAr15 = prebacaj->isAr15;
        if (isAr15) ar15.coverAnimator = &requireComponentAt<engine::Animator>(*this, "door cover", kBehaviour);

        bulletsText = partComponent<engine::Text>(*this, !isRevolver, findObjectByName(*this, "Text"), "named \"Text\"");
        // Scenes drawn without it have no chamber check to show.
        chamberBrass_ = findObjectByPath(*this, "parts/pivot/chamber check/brass");
        chamberEmpty_ = findObjectByPath(*this, "parts/pivot/chamber check/empty");
    }
    isRegistedClickEvent = false;
    // x holds the rear end and y the front end of the travel: a rest x of 1 and a stroke of 3 give
    // -2 and 1. The rear end equals the detectors' full-back point, so a drag clamped there meets
    // their test.
    moveMinAndMaxLimit = {RepOffSetX - horizontalLimit, RepOffSetX};
}

void Repertir::findParts() {
    // A revolver's hammer uses none of the slide's sounds, effects or cartridge; the pump has no
    // live-round ejection of its own.
    const bool slideCycle = !isRevolver;
    const bool ejectsLiveRounds = !isRevolver && !isSemiShotgun;
    repPull = partComponent<engine::AudioSource>(*this, slideCycle, findObjectByPath(*this, "sounds/rep pull"),
                                                 "at path sounds/rep pull");
    ejectShellSound =
        partComponent<engine::AudioSource>(*this, ejectsLiveRounds, findObjectByPath(*this, "sounds/eject shell sound main"),
                                           "at path sounds/eject shell sound main");
    repRealease = partComponent<engine::AudioSource>(*this, slideCycle, findObjectByPath(*this, "sounds/rep release"),
                                                     "at path sounds/rep release");
    // Demanded for a revolver too, whose hammer plays the weapon's notLoadedSound when it is
    // cocked.
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    bullet = slideCycle ? &requireObjectWithTag(*this, "bullet", kBehaviour) : findObjectWithTag(*this, "bullet");
    ejectBullet = partComponent<engine::ParticleSystem>(*this, ejectsLiveRounds, findObjectWithTag(*this, "eject bullet"),
                                                        "tagged \"eject bullet\"");
    ejectShell = partComponent<engine::ParticleSystem>(*this, slideCycle, findObjectWithTag(*this, "eject shell"),
                                                       "tagged \"eject shell\"");
}

// Only the motion is started: a hidden cartridge stays hidden, unlike in feedCartridge(). The end
// of the motion still resets the feed flags.
void Repertir::CallRepertir() {
    if (engine::GameObject* b = bullet.get()) startRoutine(BulletIn(b->transform(), startPos, EndPos, 0.3f));
}

// Also overwrites scrollDistanceX with the weapon's recoil; without a weapon the last value is
// returned.
float Repertir::scrollDistanceXMax() {
    // An inert controller never found the weapon.
    if (Prebacaj* p = prebacaj.get()) scrollDistanceX = p->recoilValue;
    return scrollDistanceX;
}

// This is the z component of the world quaternion, not an angle: a turn of 60 degrees about z
// gives sin(30°) = 0.5.
float Repertir::repRotation() { return transform().rotation().z; }

void Repertir::DisableTouch(bool setBool) { noUse = setBool; }

// --- the drag, every frame

engine::Vector3 Repertir::pointerWorld() const {
    engine::SceneHost& e = host();
    const engine::Vector3 p = e.input().mousePosition();
    engine::Camera* camera = e.mainCamera();
    // Without a camera the pointer stays at the origin, so the difference between two readings is
    // 0 and a drag moves nothing.
    return camera ? camera->screenToWorldPoint({p.x, p.y, 0}) : engine::Vector3{};
}

void Repertir::update() {
    if (inert_) return;
    // The finger goes first, so that the chamber view works from this frame's position.
    followFinger();
    if (!isRevolver) showChamber();
}

// Shows what the chamber held when the part last stood at rest. chamberHeld_ is renewed only
// there, so the picture stays the same during a pull even if the cartridge object is switched off
// on the way.
void Repertir::showChamber() {
    const float travel = RepOffSetX - transform().localPosition().x;
    if (travel <= 0) {
        dragTravel_ = 0;
        // The round drawn in the chamber, live or (a pump's, not yet worked) fired.
        chamberHeld_ = !cartridgeHidden();
    }
    // Keeps the furthest point of the pull, not the present one, so easing the part forward again
    // does not turn a long pull back into a chamber check.
    dragTravel_ = std::max(dragTravel_, travel);
    const float stroke = horizontalLimit;
    // A slide or bolt shows it while held; a pump, which no spring brings home, while it stands open.
    const bool open = (isTouching || isSemiShotgun) && travel >= kChamberShownFrom * stroke && chamberCheckOnly();
    // The time runs only while the conditions hold without a break; one frame outside them starts
    // the count again from 0.
    heldOpen_ = open ? heldOpen_ + host().time().deltaTime : 0;
    const bool shown = open && heldOpen_ >= kChamberShownAfter;
    if (engine::GameObject* b = chamberBrass_.get()) b->setActive(shown && chamberHeld_);
    if (engine::GameObject* e = chamberEmpty_.get()) e->setActive(shown && !chamberHeld_);
}

// With a share of 0.5 and a stroke of 3, for example, a pull that reached 1.4 is still a check and
// one that reached 1.5 is not, until the part is home or is grabbed anew.
bool Repertir::chamberCheckOnly() const { return dragTravel_ < kChamberCheckShare * horizontalLimit; }

// One frame of input, in the order press, release, drag. The release is handled before the drag,
// so movement made in the frame of letting go is dropped, and FinishHim() judges the pull by the
// dragTravel_ of the frame before or of the grab.
void Repertir::followFinger() {
    engine::Input& input = host().input();

    engine::RaycastHit hit;
    if (input.getMouseButtonDown(0) && raycastUnderPointer(*this, 1000.0f, hit) && &hit.transform() == &transform()) {
        isTouching = true;
        // Grabbed where it stands: a slide held back after the last round is no chamber check.
        dragTravel_ = std::max(0.0f, RepOffSetX - transform().localPosition().x);
        isRegistedClickEvent = true;
        if (isAr15)
            if (engine::Animator* cover = ar15.coverAnimator.get(); cover && cover->getBool("isClosed"))
                cover->setBool("isClosed", false);
        // Starting from the present pointer makes the first delta 0, so the part does not jump to
        // the finger when grabbed.
        mouseLastPos = pointerWorld();
        if (outMagazin && prebacaj->countt == 0)
            if (engine::GameObject* b = bullet.get()) b->setActive(false);
        // For a revolver lockedTouch means the hammer is cocked, so presses alternate between
        // cocking it and letting it down.
        if (isRevolver) {
            if (lockedTouch) RevolverHammerPressInRight();
            else RevolverHammerPressInLeft();
        }
    }

    // Only a release that follows a press on this part counts. A slide then runs home; a pump
    // stays where the finger left it.
    if (input.getMouseButtonUp(0) && isRegistedClickEvent) {
        isRegistedClickEvent = false;
        isTouching = false;
        if (!isRevolver && !isSemiShotgun) FinishHim();
    }

    if (!isTouching) return;
    const engine::Vector3 w = pointerWorld();
    const float deltaX = w.x - mouseLastPos.x;
    engine::Vector3 local = transform().localPosition();
    // The clamp returns its bound itself at either end, which is what lets the detectors compare x
    // with RepOffSetX for equality.
    const float newX = std::clamp(local.x + deltaX, moveMinAndMaxLimit.x, moveMinAndMaxLimit.y);
    if (isSemiShotgun) {
        // The pump follows the finger even while locked.
        local.x = newX;
        transform().setLocalPosition(local);
        mouseLastPos = w;
        DetectShotGunMove();
        return;
    }
    // While a slide runs home by itself the finger must not move it, or two writers would fight
    // over its position. mouseLastPos is not updated meanwhile.
    if (lockedTouch || isRevolver) return;
    local.x = newX;
    transform().setLocalPosition(local);
    mouseLastPos = w;
    if (isPistol && withHammer) driveHammer(deltaX);
    DetectTargetPos();
}

// A hammer turned to HammerRotation is cocked, whether its angle reads back a hair above or
// below it: the drive stops there exactly and the set-up cocks it there.
bool Repertir::hammerCocked(const engine::Transform& t) const {
    return t.localRotation().eulerAngles().z > HammerRotation - kHammerAngleTolerance;
}

// The slide's rear rides the hammer back: pulling it raises the hammer in step with the slide's
// travel, so that the full stroke cocks it whatever the frame rate; pushing it forward lowers it,
// within [0, HammerRotation] degrees.
void Repertir::driveHammer(float deltaX) {
    engine::GameObject* h = hammer.get();
    if (!h) return;
    // A pull has a negative deltaX and raises the hammer: with HammerRotation 60 and a stroke of
    // 3, a deltaX of -1.5 turns it from 0 to 30. Once cocked it is no longer turned here, so
    // pushing the slide forward leaves it back.
    if (!hammerCocked(h->transform())) {
        const float z = h->transform().localRotation().eulerAngles().z;
        // The floor keeps a stroke of 0 from dividing by zero.
        const float stroke = std::max(horizontalLimit, 1e-3f);
        const float raised = std::clamp(z - deltaX * HammerRotation / stroke, 0.0f, HammerRotation);
        clampedz = -raised;
        h->transform().setLocalRotation(engine::Quaternion::aboutZ(raised));
        if (hammerCocked(h->transform())) prebacaj->nategnut = true;
    } else {
        prebacaj->nategnut = true;
    }
}

// Depends on the flag copied from the selector in awake(): without a selector in the scene, Safe
// does not block the handle through this test unless isAk47 was set beforehand.
bool Repertir::selectorLock() const { return isAk47 && prebacaj->modeOfFire == ModeOfFire::Safe; }

bool Repertir::cartridgeHidden() const {
    const engine::GameObject* b = bullet.get();
    // No cartridge object counts as not hidden, so the feeding branches are skipped for a part
    // without one.
    return b && !b->activeSelf();
}

void Repertir::feedCartridge() {
    if (engine::GameObject* b = bullet.get()) {
        // Switched on before the motion ends, so cartridgeHidden() is false at once and the
        // detectors do not feed again on the next frame. countt stays as it is because it includes
        // the chambered round: 5 rounds become 4 on ejecting and are still 4 after feeding.
        b->setActive(true);
        startRoutine(BulletIn(b->transform(), startPos, EndPos, 0.3f));
    }
}

// A pump stroke throws the chambered shell out and counts it off the rounds shown.
void Repertir::ejectPumpShell() {
    // Callers check that countt is not 0 first; nothing here keeps it from going below.
    if (engine::GameObject* b = bullet.get()) b->setActive(false);
    // A dud goes out as the live round it is.
    if (auto* p = prebacaj->actionCycled() ? ejectBullet.get() : ejectShell.get()) p->play();
    prebacaj->countt -= 1;
    if (auto* t = bulletsText.get()) t->setText(std::to_string(prebacaj->countt));
}

// Runs after each move of a dragged slide. Take a rest x of 1, an eject point of -1.5, full back
// at -2 and 5 rounds: passing -1.5 throws out the chambered round and leaves 4, reaching -2 plays
// the pull sound and makes the weapon ready, coming forward past -1.5 feeds the next cartridge,
// and reaching 1 plays the release sound. With the selector locked, the first step that is due
// returns and skips the rest.
void Repertir::DetectTargetPos() {
    Prebacaj& weapon = *prebacaj;
    const float x = transform().localPosition().x;
    const float fullBack = -horizontalLimitDefault;
    const float ejectPoint = -ubacivanjePos;
    const bool lock = selectorLock();

    // repEndPlaySoundOnce keeps this to one run while the slide is held at the rear. With the
    // magazine in, it also sets firstTimeRep, which the eject step below needs after a reload into
    // an empty chamber has cleared it.
    if (x <= fullBack && !repEndPlaySoundOnce) {
        if (lock) return;
        weapon.actionCycled();
        repEndPlaySoundOnce = true;
        repRealeaseBool = false;
        if (auto* s = repPull.get()) s->play();
        if (!outMagazin) {
            if (weapon.countt != 0) weapon.readyToFire = true;
            firstTimeRep = true;
        }
        if (isShotgun) PrviReload = false;
    }

    // repPullBool limits a pull to one ejection and tells the feed step that the pull got this
    // far.
    if (x <= ejectPoint && !repPullBool && firstTimeRep && weapon.countt != 0) {
        if (!PrviReload) {
            // Nothing in the chamber: the pull only arms the feed.
            repPullBool = true;
            return;
        }
        if (lock) return;
        repPullBool = true;
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
        if (auto* s = ejectShellSound.get()) s->play();
        if (auto* p = ejectBullet.get()) p->play();
        weapon.countt -= 1;
        if (auto* t = bulletsText.get()) t->setText(std::to_string(weapon.countt));
        repEndPlaySoundOnce = false;
    }

    // Feeding waits for the way forward and for a seated magazine; the active flag set by
    // feedCartridge() then closes this branch.
    if (cartridgeHidden() && x >= ejectPoint && repPullBool && weapon.countt != 0 && !outMagazin) {
        if (lock) return;
        feedCartridge();
    }

    // Reached when the finger itself brings the slide home. After a let-go, the end of
    // MoveObject() resets these flags instead.
    if (x == RepOffSetX && !repRealeaseBool && !lock) {
        repEndPlaySoundOnce = false;
        if (auto* s = repRealease.get()) s->play();
        repRealeaseBool = true;
        if (!outMagazin && weapon.countt != 0) weapon.readyToFire = true;
        weapon.isOptions = false;
        repPullBool = false;
    }
}

// The pump has no spring, so the finger makes both halves of the stroke and this method sees them
// both. Behind the eject point a shell goes out, in front of it the next comes in, and away from
// rest the weapon is not ready, unless isFired is set, in which case readyToFire is left alone.
void Repertir::DetectShotGunMove() {
    Prebacaj& weapon = *prebacaj;
    const float x = transform().localPosition().x;
    const float fullBack = -horizontalLimitDefault;
    const float ejectPoint = -ubacivanjePos;

    if (x <= ejectPoint && !repPullBool) {
        repPullBool = true;
        repRealeaseBool = false;
        if (!weapon.isFired) weapon.readyToFire = false;
        if (auto* s = repPull.get()) s->play();
        // firstTimeRep says whether this stroke has a shell to throw out. Ejecting the last one (1
        // to 0) clears it, so the first stroke after loading more ejects nothing and only sets it
        // again for the stroke after.
        if (firstTimeRep && weapon.countt != 0) ejectPumpShell();
        firstTimeRep = weapon.countt != 0;
    }

    if (x != RepOffSetX) {
        if (!weapon.isFired) weapon.readyToFire = false;
        repRealeaseBool = false;
    }

    if (x <= fullBack && !repPullBool) {
        repPullBool = true;
        repRealeaseBool = false;
        if (auto* s = repPull.get()) s->play();
        if (!weapon.isFired) weapon.readyToFire = false;
    }

    // Home again: the pull flag is cleared for the next stroke, and the weapon becomes ready only
    // if a cartridge is showing in the chamber.
    if (x == RepOffSetX && !repRealeaseBool) {
        repPullBool = false;
        repRealeaseBool = true;
        if (auto* s = repRealease.get()) s->play();
        if (!cartridgeHidden()) weapon.readyToFire = true;
    }

    if (cartridgeHidden() && x >= ejectPoint && repPullBool && weapon.countt != 0) {
        // A fresh shell replaces the fired one, so from here on moving the pump clears readyToFire
        // again.
        weapon.isFired = false;
        feedCartridge();
    }
}

// Works the pump without a drag: one call opens it, the next closes it. The motion holds isOptions
// while the pump travels, so a call made meanwhile is ignored and isPumped keeps in step with the
// pump.
void Repertir::ShotGun() {
    if (isOptions) return;
    if (!isPumped) startRoutine(ShotgunOpen());
    else ShotgunClose();
    isPumped = !isPumped;
}

engine::Routine Repertir::ShotgunOpen() {
    Prebacaj& weapon = *prebacaj;
    // Measured from the rest position kept in awake(), not from where the pump stands, so opening
    // ends a full stroke back.
    pointB = pointA;
    pointB.x -= horizontalLimit;
    startRoutine(ShotGunMoveObject(transform(), transform().localPosition(), pointB, weapon.delayedTime));
    // The shell leaves halfway through the motion: a delayedTime of 0.4 s ejects it at 0.2 s.
    // delayedTime already includes the slow-motion factor, so the two stay matched.
    co_await engine::waitSeconds(weapon.delayedTime * 0.5f);
    if (auto* s = repPull.get()) s->play();
    repRealeaseBool = false;
    if (firstTimeRep && weapon.countt != 0) {
        ejectPumpShell();
        // The chamber is empty now, and the status text would otherwise count the shell that
        // just flew out.
        weapon.readyToFire = false;
    }
    repPullBool = true;
    firstTimeRep = true;
}

// Feeds while the pump is still moving forward. With rounds left but the selector on Safe, the
// pump closes without feeding and readyToFire keeps its value; with no rounds it is cleared.
// isPumped is left to ShotGun(), so a direct call does not change it.
void Repertir::ShotgunClose() {
    Prebacaj& weapon = *prebacaj;
    startRoutine(ShotGunMoveObject(transform(), transform().localPosition(), pointA, weapon.delayedTime));
    const bool mayFeed = weapon.countt != 0 && weapon.modeOfFire != ModeOfFire::Safe;
    if (cartridgeHidden() && mayFeed) {
        // A fresh shell in the chamber: the fired one is gone, so a pump gun may fire again.
        weapon.isFired = false;
        feedCartridge();
    }
    if (auto* s = repRealease.get()) s->play();
    if (mayFeed) weapon.readyToFire = true;
    if (weapon.countt == 0) weapon.readyToFire = false;
}

// isOptions is held by the running rotation, so a press during the 0.3 s swing is ignored and the
// lockedTouch flag cannot part from the hammer's position.
void Repertir::RevolverHammerPressInLeft() {
    if (isOptions) return;
    lockedTouch = true;
    if (auto* click = prebacaj->notLoadedSound.get()) click->play();
    startRoutine(RotateObject(transform(), engine::Quaternion::identity(), engine::Quaternion::aboutZ(HammerRotation), 0.3f));
}

void Repertir::RevolverHammerPressInRight() {
    if (isOptions) return;
    lockedTouch = false;
    startRoutine(RotateObject(transform(), engine::Quaternion::aboutZ(HammerRotation), engine::Quaternion::identity(), 0.3f));
}

// Sends a released slide home: feeds if the pull was long enough, settles a pistol's hammer, then
// starts the return. A locked selector leaves before the return only when a feed was due;
// otherwise the slide still runs home.
void Repertir::FinishHim() {
    Prebacaj& weapon = *prebacaj;
    const float d = weapon.delayedTime;

    // Let go within the chamber check, the part only closes the chamber again: nothing is fed.
    if (cartridgeHidden() && !outMagazin && weapon.countt != 0 && !chamberCheckOnly()) {
        // The selector on LOCK holds the part where it was let go.
        if (selectorLock()) return;
        feedCartridge();
    }

    if (isPistol)
        if (engine::GameObject* h = hammer.get()) {
            engine::Transform& t = h->transform();
            const bool cocked = hammerCocked(t);
            // Both the angle and the flag must say cocked for the hammer to stay back. If either
            // does not, it swings down in half of delayedTime.
            if (!cocked || !weapon.nategnut) {
                // Not drawn back far enough to catch: the hammer falls with the slide, and is down.
                startRoutine(RotateObject(t, t.localRotation(), engine::Quaternion::identity(), d * 0.5f));
                clampedz = 0;
                weapon.nategnut = false;
            }
        }

    // Shuts out the drag until MoveObject() ends and clears it again.
    lockedTouch = true;
    pointB = transform().localPosition();
    // Longer pulls take longer at a steady speed: a pistol's slide covers 22 units a second, so
    // 2.2 units take 0.1 s. Other weapons go by the distance from local x = 0, not from rest, at
    // 12 units a second.
    const float duration = weapon.isPistol ? std::fabs((pointB.x - RepOffSetX) / 22) : std::fabs(pointB.x / 12);
    weapon.pistol.uZadnjiPolozaj = false;
    startRoutine(MoveObject(transform(), pointB, pointA, duration));
}

// --- timed motions

engine::Routine Repertir::MoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                     float time) {
    // Set as soon as this function is called, before the motion takes its first step, because it
    // is a plain function that returns the routine; the callback clears it at the end.
    prebacaj->isOptions = true;
    // Judged from the starting point: with rest at 1, letting go at 0.4 gives -0.6 and sounds on
    // closing, while 0.7 gives -0.3 and closes silently.
    const bool releasedFarBack = startPos.x - endPos.x <= -0.47f;
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&thisTransform, startPos, endPos}, [this, releasedFarBack] {
        if (releasedFarBack)
            if (auto* s = repRealease.get()) s->play();
        repPullBool = false;
        repEndPlaySoundOnce = false;
        repRealeaseBool = true;
        scrollDistanceX = 0;
        scrollDeltaX = 0;
        lockedTouch = false;
        if (Prebacaj* p = prebacaj.get()) p->isOptions = false;
    });
}

engine::Routine Repertir::BulletIn(engine::Transform& bullettransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                   float time) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&bullettransform, startPos, endPos}, [this] {
        // The cartridge has arrived, so the next pull may eject it. A shotgun leaves both flags to
        // its pump's own steps, so that the feed's end does not clear the pull flag in mid-stroke.
        if (!isShotgun) {
            firstTimeRep = true;
            repPullBool = false;
        }
        PrviReload = true;
    });
}

engine::Routine Repertir::RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                       float time) {
    isOptions = true;
    return timedMotion(host().time(), 1 / time, LocalRotationWriter{&thisTransform, startPos, endPos}, [this] {
        // A revolver keeps lockedTouch as the press left it, since there it records whether the
        // hammer is cocked.
        if (!isRevolver) lockedTouch = false;
        isOptions = false;
    });
}

engine::Routine Repertir::RotateOk(engine::Transform& /*thisTransform*/, engine::Quaternion startPos, engine::Quaternion endPos,
                                   float time) {
    // Turns the object held in ok; the transform passed in is not used. There is a single leg,
    // because the step that picks the next one returns nothing, and its end unlocks touch.
    const LocalRotationWriter turn{ok ? &ok->transform() : nullptr, startPos, endPos};
    return timedLegs(
        host().time(), 1 / time, [turn](int, float c) { turn(c); }, [](int) -> NextLeg { return std::nullopt; },
        [this](int) { lockedTouch = false; });
}

engine::Routine Repertir::ShotGunMoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                            float time) {
    // Blocks both this part and the weapon for the length of the motion; the callback releases
    // both, testing the weapon's ref again because it runs later.
    isOptions = true;
    prebacaj->isOptions = true;
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&thisTransform, startPos, endPos}, [this] {
        if (Prebacaj* p = prebacaj.get()) p->isOptions = false;
        isOptions = false;
    });
}

// --- scene data

void Repertir::methods(engine::MethodVisitor& v) {
    // These strings are separate from the C++ names, so renaming a method does not rename its
    // entry. ShotgunOpen() has none and is reached through ShotGun().
    v.method("CallRepertir", [this] { CallRepertir(); });
    v.method("FinishHim", [this] { FinishHim(); });
    v.method("DetectTargetPos", [this] { DetectTargetPos(); });
    v.method("DetectShotGunMove", [this] { DetectShotGunMove(); });
    v.method("ShotGun", [this] { ShotGun(); });
    v.method("ShotgunClose", [this] { ShotgunClose(); });
    v.method("RevolverHammerPressInLeft", [this] { RevolverHammerPressInLeft(); });
    v.method("RevolverHammerPressInRight", [this] { RevolverHammerPressInRight(); });
    v.method("DisableTouch", [this](bool setBool) { DisableTouch(setBool); });
}

// For a part that is not inert, awake() assigns over many of these, horizontalLimit and
// firstTimeRep among them, so a value given earlier is lost. horizontalLimitSet, bulletInValue,
// HammerRotation and kadDaIzbaciUbaci are only read there and are the ones to tune. The
// chamber-check state is not listed, as it is worked out again from the part's position.
void Repertir::fields(engine::FieldVisitor& v) {
    v.field("scrollDistanceX", scrollDistanceX);
    v.field("horizontalLimitSet", horizontalLimitSet);
    v.field("bulletInValue", bulletInValue);
    v.field("horizontalLimit", horizontalLimit);
    v.field("repPullBool", repPullBool);
    v.field("repEndPlaySoundOnce", repEndPlaySoundOnce);
    v.field("repRealeaseBool", repRealeaseBool);
    v.field("pointA", pointA);
    v.field("pointB", pointB);
    v.field("isTouching", isTouching);
    v.field("isShotgun", isShotgun);
    v.field("isSemiShotgun", isSemiShotgun);
    v.field("isPumped", isPumped);
    v.field("bullet", bullet);
    v.field("lockedTouch", lockedTouch);
    v.field("ejectBullet", ejectBullet);
    v.field("ejectShell", ejectShell);
    v.field("firstTimeRep", firstTimeRep);
    v.field("prebacaj", prebacaj);
    v.field("startPos", startPos);
    v.field("EndPos", EndPos);
    v.field("isOptions", isOptions);
    v.field("outMagazin", outMagazin);
    v.field("isRevolver", isRevolver);
    v.field("clampedz", clampedz);
    v.field("isPistol", isPistol);
    v.field("hammer", hammer);
    v.field("HammerRotation", HammerRotation);
    v.field("withHammer", withHammer);
    v.field("kadDaIzbaciUbaci", kadDaIzbaciUbaci);
    v.field("ejectShellSound", ejectShellSound);
    v.field("PrviReload", PrviReload);
    v.field("bulletsText", bulletsText);
    v.field("isAr15", isAr15);
    v.field("ar15", ar15);
    v.field("noUse", noUse);
    v.field("fireRate", fireRate);
    v.field("isAk47", isAk47);
    v.field("horizontalLimitDefault", horizontalLimitDefault);
    v.field("repPull", repPull);
    v.field("repRealease", repRealease);
    v.field("RepOffSetX", RepOffSetX);
    v.field("ubacivanjePos", ubacivanjePos);
    v.field("isRegistedClickEvent", isRegistedClickEvent);
    v.field("moveMinAndMaxLimit", moveMinAndMaxLimit);
    v.field("mouseLastPos", mouseLastPos);
    v.field("ok", ok);
}

} // namespace game
