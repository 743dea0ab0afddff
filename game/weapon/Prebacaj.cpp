// Prebacaj's state and its every-frame step: the trigger and the press that fires, the shot
// common to every family, the stock of rounds, the options and the scene data it declares.
#include "game/weapon/Prebacaj.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefManager.h"
#include "game/device/VibrationManager.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "Prebacaj";
constexpr float kRayLength = 1000.0f;

void storeOption(engine::PreferenceStore& prefs, std::string_view key, bool on) { prefs.setInt(key, on ? 1 : 0); }

} // namespace

// With malfunctionDice back at 1, the draws after a reset repeat the same sequence. Only the
// variables change: the stored shake option stays in the preferences.
void Prebacaj::resetClassState() {
    shake = false;
    slider = nullptr;
    posCount = 5;
    fire1 = fire2 = fire3 = fire4 = fire5 = false;
    malfunctionDice = 1;
}

void Prebacaj::classFields(engine::FieldVisitor& v) {
    v.field("shake", shake);
    v.field("slider", slider);
    v.field("posCount", posCount);
    v.field("fire1", fire1);
    v.field("fire2", fire2);
    v.field("fire3", fire3);
    v.field("fire4", fire4);
    v.field("fire5", fire5);
    v.field("malfunctionDice", malfunctionDice);
}

// --- ammunition

int Prebacaj::GetBullets() { return host().prefs().getInt(PrefManager::BulletsStr, 0); }

void Prebacaj::SetBullets(int Bullets) { host().prefs().setInt(PrefManager::BulletsStr, Bullets); }

// All or nothing: a stock smaller than the amount is left as it is, so it cannot go below zero.
// Taking 5 from 3 leaves 3.
void Prebacaj::SubStractBullets(int Bullets) {
    const int stock = GetBullets();
    if (stock >= Bullets) SetBullets(stock - Bullets);
}

void Prebacaj::MinusOneBullet() { SubStractBullets(1); }

// --- the trigger, every frame

void Prebacaj::update() {
    engine::SceneHost& e = host();
    engine::Input& input = e.input();

    // A shake tries the trigger directly, without CanFire, in every frame at or above the
    // threshold. The fire delay in FireClick() is what spaces the shots of one long shake.
    if (!engine::Input::isEditor() && shake) {
        if (input.acceleration().length() >= kEraseAccelerationThreshold && !isOptions) FireClick();
    }

    auto castRay = [&](engine::RaycastHit& hit) { return raycastUnderPointer(*this, kRayLength, hit); };

    if (input.getMouseButtonDown(0)) {
        engine::RaycastHit hit;
        // The press counts only when this object is the first thing the ray hits; anything in
        // front of it takes the press.
        if (castRay(hit) && &hit.gameObject() == &gameObject()) {
            CanFire = true;
            // Firing with a round ready clears the cover's isClosed first, without the door sound.
            // A press on the cover itself, below, toggles it with the sound.
            if (isAr15 && countt != 0 && readyToFire)
                if (engine::Animator* cover = ar15.coverAnimator.get(); cover && cover->getBool("isClosed"))
                    cover->setBool("isClosed", false);
        }
        engine::RaycastHit again;
        if (castRay(again) && isAr15)
            if (engine::Animator* cover = ar15.coverAnimator.get(); cover && &again.gameObject() == &cover->gameObject()) {
                if (!cover->getBool("isClosed")) {
                    cover->setBool("isClosed", true);
                    if (auto* s = ar15CloseDoor.get()) s->play();
                } else {
                    cover->setBool("isClosed", false);
                    if (auto* s = ar15OpenDoor.get()) s->play();
                }
            }
    }

    if (input.getMouseButtonDown(1) && isSemiShotgun) {
        engine::RaycastHit hit;
        if (castRay(hit) && &hit.gameObject() == &gameObject()) CanFire = true;
    }

    // A held trigger is tried again every frame. FireClick() clears CanFire when the pull is
    // spent, which is what limits SEMI to one shot a pull.
    if (input.getMouseButtonUp(0)) CanFire = false;
    else if (CanFire) FireClick();
    // In the frame of a burst's first shot this finds counter at 0 and waits, so the second shot
    // keeps the fire delay.
    if (burstLeft_ > 0) continueBurst();

    holdActionOpen();
    // Added after the trigger has been handled, so a shot's own frame counts toward the delay. At
    // 60 frames a second and a delay of 0.12, counter is 0.117 seven frames after a shot and 0.133
    // after eight, so automatic fire shoots every eighth frame.
    counter += e.time().deltaTime;
}

void Prebacaj::FireClick() {
    ++triggerTries;
    if (triggerHeldOff) {
        // The pull is spent on a trigger that cannot move.
        CanFire = false;
        return;
    }
    // pullBolt() decides the whole pull of a bolt action; none of the checks below apply to it.
    if (isBolt) {
        pullBolt();
        return;
    }
    // The grip safety out blocks the trigger: no shot and no click, the pull waits for the hand.
    if (gripSafetyOut) return;
    // True means the malfunction has dealt with this pull, so neither a shot nor the ordinary
    // click may follow.
    if (malfunctionPull()) return;
    // A double's trigger pulls on nothing while the gun is open: no lock is there to fall.
    if (const BreakAction* b = breakAction.get(); b && b->stage() != BreakAction::Stage::Closed) {
        CanFire = false;
        return;
    }
    const bool free = !isOptions && counter > delayedTime && countt != 0;
    if (free) {
        // Safe, Single and Burst end the pull here. Automatic leaves CanFire set, so update()
        // comes back next frame and the delay sets the rate.
        switch (modeOfFire) {
        case ModeOfFire::Safe:
            notLoadedSound->play();
            CanFire = false;
            break;
        case ModeOfFire::Single:
            shootByKind();
            CanFire = false;
            break;
        case ModeOfFire::Automatic: shootByKind(); break;
        case ModeOfFire::Burst:
            // A pull while a burst runs is spent on it: the trigger must be let go and pulled again.
            if (burstLeft_ == 0) {
                // shootByKind() returns nothing, so a change in shots_ is the sign that a round
                // went off. If it did, 3 - 1 = 2 shots are left to continueBurst(); if not, no
                // burst starts.
                const int before = shots_;
                shootByKind();
                if (shots_ != before) burstLeft_ = kBurstShots - 1;
            }
            CanFire = false;
            break;
        default: break;
        }
        return;
    }
    // Reached when the gun is not free to fire. Off safe, only an empty gun that is not a revolver
    // goes on to click(); a revolver goes to ShotRevolver() even with countt at 0.
    if (modeOfFire != ModeOfFire::Safe) {
        if (countt != 0 || isRevolver) {
            // Too early or locked: a revolver's pull is spent, the others try again next frame.
            if (isRevolver) {
                ShotRevolver();
                CanFire = false;
            }
            return;
        }
    }
    click();
}

// The burst runs to its end once the first shot is off, whether the trigger is still held or
// not, as the sear of a burst trigger group does; it stops early only when the rounds run out,
// the action does not come back ready, or the selector leaves BURST.
void Prebacaj::continueBurst() {
    if (modeOfFire != ModeOfFire::Burst || countt == 0) {
        burstLeft_ = 0;
        return;
    }
    // Waiting keeps burstLeft_, so a burst held up by the options lock goes on when the lock is
    // lifted.
    if (isOptions || tooEarly()) return;
    const int before = shots_;
    shootByKind();
    // Counts 2, 1, 0 as the shots go off. A try that fires nothing drops the rest, or the burst
    // would try again every frame.
    burstLeft_ = shots_ != before ? burstLeft_ - 1 : 0;
}

void Prebacaj::click() {
    notLoadedSound->play();
    // Without this a held trigger would click again every frame.
    CanFire = false;
    // The hammer falls on an empty chamber too, but not on safe, nor while the slide stands locked
    // back.
    if (isPistol && pistol.withHammer && modeOfFire != ModeOfFire::Safe && !pistol.uZadnjiPolozaj) HammerAttack();
}

// The first flag that is set wins. isRifle is true by default, so a gun of another family must
// have it cleared or it fires as a rifle.
void Prebacaj::shootByKind() {
    if (isRifle) ShootRifle();
    else if (isPistol) startRoutine(ShootPistol());
    else if (isAr15) ShootAr15();
    else if (isShotgun || isSemiShotgun) ShootShotgun();
    else if (isRevolver) ShotRevolver();
    else if (isBreak) ShootBreak();
}

// The part of a shot shared by the families: clip, sound, flash, rounds and the restart of the
// fire delay. It tests nothing itself, so the caller must have checked that the gun may fire.
void Prebacaj::Shoot() {
    engine::AnimationState& fire = fireState();
    // During fast fire the last clip may still be running. It is cut off and the fire clip is
    // entered at animTime, 0.04 seconds in by default.
    if (anim->isPlaying()) {
        anim->stop();
        fire.setTime(animTime);
    }
    anim->play(fireClip_);
    if (vibrate) VibrationManager::Vibrate(host(), 50);
    // Played as a one-shot, so the next shot does not cut off the tail of this one.
    fireSound->playOneShot(fireSound->clip, 0.7f);
    flashParticle->play();
    if (smoke) smokeParticle->play();
    // Each round leaves both the gun and the player's stock. A semi-automatic shotgun's rounds are
    // not taken here.
    if (!isSemiShotgun) {
        countt -= 1;
        SubStractBullets(1);
    }
    ++shots_;
    showCount();
    if (magOut) {
        // The round left in the chamber with the magazine out was the last one.
        countt = 0;
        readyToFire = false;
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
    }
    // Starts the fire delay: FireClick() and tooEarly() hold the next shot until counter has
    // passed delayedTime.
    counter = 0;
}

void Prebacaj::showCount() {
    if (engine::Text* t = text.get()) t->setText(std::to_string(countt));
}

// A scene without the clip raises a content error here that names it, instead of a gun that fires
// without moving.
engine::AnimationState& Prebacaj::fireState() { return requireClip(*anim, fireClip_, kBehaviour); }

// --- options

void Prebacaj::SetTime() {
    const float s = sliderValue();
    host().prefs().setFloat("slider", s);
    fireState().setSpeed(1 / s);
    // From 2 upward the pitch keeps its last value, so the shot does not sink any lower.
    if (s < 2) fireSound->pitch = 1 / s;
    delayedTime = delayedTimeMain * s;
}

float Prebacaj::sliderValue() { return slider->value(); }

void Prebacaj::SetOptionSmoke() {
    smoke = toogleSmoke->isOn();
    // The choice is saved under this key; changing the text would lose what players have already
    // stored.
    storeOption(host().prefs(), "fx fog smoke and other", smoke);
}

void Prebacaj::SetOptionVibrate() {
    vibrate = toogleVibrate->isOn();
    storeOption(host().prefs(), "vibrate", vibrate);
}

// Unlike smoke and vibrate, shake is class-wide, so the choice holds for every weapon and outlives
// a scene load.
void Prebacaj::SetOptionShake() {
    shake = toogleShake->isOn();
    storeOption(host().prefs(), "sensor acrlmt", shake);
}

void Prebacaj::DisableTouch(bool setBool) { isOptions = setBool; }

// --- scene data

void Prebacaj::methods(engine::MethodVisitor& v) {
    v.method("FireClick", [this] { FireClick(); });
    v.method("ShotGunReloadFull", [this] { ShotGunReloadFull(); });
    v.method("SetTime", [this] { SetTime(); });
    v.method("SetOptionSmoke", [this] { SetOptionSmoke(); });
    v.method("SetOptionVibrate", [this] { SetOptionVibrate(); });
    v.method("SetOptionShake", [this] { SetOptionShake(); });
    v.method("MinusOneBullet", [this] { MinusOneBullet(); });
    v.method("DisableTouch", [this](bool setBool) { DisableTouch(setBool); });
    v.method("EjectBarrell", [this] { EjectBarrell(); });
    v.method("newRevolverReload", [this] { newRevolverReload(); });
    v.method("EjectBullets", [this] { EjectBullets(); });
    v.method("ForceMalfunction", [this](std::string name) { ForceMalfunction(std::move(name)); });
    v.method("SetOptionMalfunctions", [this] { SetOptionMalfunctions(); });
}

// Working counters such as burstLeft_, shots_ and triggerTries are left out, and the class-wide
// values are listed in classFields(). A new field that a scene should set has to be added here.
void Prebacaj::fields(engine::FieldVisitor& v) {
    v.field("Count", Count);
    v.field("delayedTimeMain", delayedTimeMain);
    v.field("NameOfGun", NameOfGun);
    v.field("animTime", animTime);
    v.field("countt", countt);
    v.field("anim", anim);
    v.field("delayedTime", delayedTime);
    v.field("counter", counter);
    v.field("recoilValue", recoilValue);
    v.field("isShotgun", isShotgun);
    v.field("isSemiShotgun", isSemiShotgun);
    v.field("isPistol", isPistol);
    v.field("isRevolver", isRevolver);
    v.field("isRifle", isRifle);
    v.field("isAr15", isAr15);
    v.field("isBreak", isBreak);
    v.field("ar15", ar15);
    v.field("pistol", pistol);
    v.field("revolver", revolver);
    v.field("repertir", repertir);
    v.field("breakAction", breakAction);
    v.field("SetModeOfFire", SetModeOfFire);
    v.field("modeOfFire", modeOfFire);
    v.field("MovableRep", MovableRep);
    v.field("smoke", smoke);
    v.field("vibrate", vibrate);
    v.field("readyToFire", readyToFire);
    v.field("bullet", bullet);
    v.field("zrno", zrno);
    v.field("fireSound", fireSound);
    v.field("notLoadedSound", notLoadedSound);
    v.field("smokeParticle", smokeParticle);
    v.field("flashParticle", flashParticle);
    v.field("toogleSmoke", toogleSmoke);
    v.field("toogleVibrate", toogleVibrate);
    v.field("toogleShake", toogleShake);
    v.field("text", text);
    v.field("isOptions", isOptions);
    v.field("rep", rep);
    v.field("ejectShell", ejectShell);
    v.field("startPosRep", startPosRep);
    v.field("EndPos", EndPos);
    v.field("magOut", magOut);
    v.field("nategnut", nategnut);
    v.field("reload", reload);
    v.field("CanFire", CanFire);
    v.field("shellPrefab", shellPrefab);
    v.field("shotgunAmmoIn", shotgunAmmoIn);
    v.field("working", working);
    v.field("ar15CloseDoor", ar15CloseDoor);
    v.field("ar15OpenDoor", ar15OpenDoor);
    v.field("isFired", isFired);
    v.field("triggerHeldOff", triggerHeldOff);
    v.field("malfunction", malfunction);
    v.field("isBolt", isBolt);
    v.field("boltAction", boltAction);
    v.field("gripSafetyOut", gripSafetyOut);
}

} // namespace game
