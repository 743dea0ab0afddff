/*
 * Steps a selector lever through its positions and writes the matching mode of fire into the
 * weapon. A tap found by update(), or a call by method name, reaches SetMode(), which hands over
 * to the turning or the sliding variant. Each variant uses mode as its place in the cycle, starts
 * a short motion and changes the status text and the weapon's mode at once, without waiting for
 * the motion to end. start() must have run first, since it finds the weapon, the sound and the
 * text that the switches use.
 */
#include "game/weapon/FireRate.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "FireRate";
} // namespace

void FireRate::start() {
    isOptions = false;
    isDisabled = false;
    // A turning lever counts its fire position as the highest number, a sliding one as 0. With
    // three positions the cycle is therefore 3, 2, 1 and back to 3.
    mode = isRotationType ? numberOfPos : 0;
    sound = &requireComponentAt<engine::AudioSource>(*this, "sounds/rate of fire", kBehaviour);
    // A bolt action has no slide controller: its safety only sets the mode. The AK-47's needs the
    // handle it shortens.
    if (isAk47 || findObjectWithTag(*this, "slide")) {
        repertir = &requireComponentWithTag<Repertir>(*this, "slide", kBehaviour);
        // The full travel is kept here because limitHandle() works out both limits from it, rather
        // than from the limit currently in force.
        mhorizontalLimit = repertir->horizontalLimitSet;
    }
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    if (setMode == ModeOfFire::Single || setMode == ModeOfFire::Automatic) {
        rotateTo = engine::Quaternion::aboutZ(pos1);
        transform().setLocalRotation(rotateTo);
    }
    engine::GameObject* status = findObjectByName(*this, "rate status");
    if (!status)
        contentError("no object named \"rate status\" in scene " + activeSceneName(gameObject()) +
                     ", needed by FireRate; add it to the scene file");
    rateStatusText = &requireComponent<engine::Text>(*status, kBehaviour);
    // A zero startTrans means that none was given, so the place where the lever stands in the
    // scene becomes its fire position.
    if (isTranslateType && startTrans == engine::Vector3{}) startTrans = transform().localPosition();
    // The first text follows the weapon's own mode, not setMode. With a mode other than these
    // three the text stays as the scene has it.
    if (prebacaj->modeOfFire == ModeOfFire::Single) showStatus("SEMI");
    else if (prebacaj->modeOfFire == ModeOfFire::Automatic) showStatus("AUTO");
    else if (prebacaj->modeOfFire == ModeOfFire::Burst) showStatus("BURST");
}

// A tap on the lever: a 2D hit test under the pointer. Only a press can switch, so frames
// without one skip the test.
void FireRate::update() {
    if (isOptions) return;
    engine::SceneHost& e = host();
    engine::Input& input = e.input();
    if (!input.getMouseButtonDown(0) || isDisabled) return;
    engine::Camera* camera = e.mainCamera();
    if (!camera) return;
    const engine::Vector3 p = input.mousePosition();
    const engine::Vector3 w = camera->screenToWorldPoint({p.x, p.y, 10});
    engine::BoxCollider2D* hit = engine::Physics2D::overlapPoint(e, {w.x, w.y});
    // Only the collider returned for that point counts, so a tap that hits another object's
    // collider does not switch the lever.
    if (hit && &hit->gameObject() == &gameObject()) SetMode();
}

// The click guard is started here for both kinds of lever, as SetModeTranslate() does not start
// one of its own.
void FireRate::SetMode() {
    if (isRotationType) SetModeRotation();
    else SetModeTranslate();
    startRoutine(DisableClick());
}

void FireRate::SetModeRotation() {
    // This can also be called by name, which bypasses the check in update(), so the guard is
    // tested again here.
    if (isDisabled) return;
    if (numberOfPos == 3) {
        sound->play();
        // From AUTO (3) a tap goes to SEMI (2), then to LOCK (1), then to AUTO again. Only LOCK
        // shortens the handle's travel, and both other steps restore it.
        if (mode == 3) {
            limitHandle(false);
            turnTo(pos2, "SEMI", 2, ModeOfFire::Single);
        } else if (mode == 2) {
            turnTo(pos3, "LOCK", 1, ModeOfFire::Safe);
            limitHandle(true);
            host().debugLine("half");
        } else if (mode == 1) {
            turnTo(pos1, "AUTO", 3, ModeOfFire::Automatic);
            limitHandle(false);
        }
    } else if (numberOfPos == 2) {
        sound->play();
        // With two positions, mode 2 is the fire position, whose mode of fire comes from setMode,
        // and mode 1 is LOCK.
        if (mode == 2) {
            turnTo(pos2, "LOCK", 1, ModeOfFire::Safe);
            limitHandle(true);
        } else {
            turnTo(pos1, fireStatus(), 2, setMode);
            limitHandle(false);
        }
    }
    startRoutine(DisableClick());
}

void FireRate::SetModeTranslate() {
    if (numberOfPos == 4) {
        // mode: 0 the fire position (startTrans), 1 LOCK, 2 SEMI, 3 BURST
        if (mode == 0) slideTo(endTrans, "LOCK", 1, ModeOfFire::Safe);
        else if (mode == 1) slideTo(semiTrans, "SEMI", 2, ModeOfFire::Single);
        else if (mode == 2) slideTo(burstTrans, "BURST", 3, ModeOfFire::Burst);
        else slideTo(startTrans, fireStatus(), 0, setMode);
        return;
    }
    // The two-position lever slides between its two fixed ends, 0 being fire and 1 safe. Any other
    // value of mode leaves everything as it is.
    if (mode == 0) {
        showStatus("LOCK");
        startRoutine(Translate(transform(), startTrans, endTrans, 0.1f));
        mode = 1;
        prebacaj->modeOfFire = ModeOfFire::Safe;
    } else if (mode == 1) {
        startRoutine(Translate(transform(), endTrans, startTrans, 0.1f));
        showStatus(fireStatus());
        mode = 0;
        prebacaj->modeOfFire = setMode;
    }
}

void FireRate::slideTo(engine::Vector3 to, std::string_view status, int newMode, int modeOfFire) {
    // Starting from the lever's present position avoids a jump when an earlier slide has not
    // reached its stop.
    startRoutine(Translate(transform(), transform().localPosition(), to, 0.1f));
    showStatus(status);
    mode = newMode;
    prebacaj->modeOfFire = modeOfFire;
}

void FireRate::turnTo(float degrees, std::string_view status, int newMode, int modeOfFire) {
    // The turn starts from the rotation the lever has now. It lasts 0.2 s and the click guard 0.4
    // s, so a guarded tap finds the lever at rest.
    rotateFrom = transform().rotation();
    rotateTo = engine::Quaternion::aboutZ(degrees);
    startRoutine(RotateObject(transform(), rotateFrom, rotateTo, 0.2f));
    showStatus(status);
    mode = newMode;
    prebacaj->modeOfFire = modeOfFire;
}

void FireRate::showStatus(std::string_view status) {
    // An empty status, which fireStatus() gives for a mode it has no word for, leaves the previous
    // text standing.
    if (!status.empty()) rateStatusText->setText(std::string(status));
}

// The views returned point at string literals, so they stay valid after the call.
std::string_view FireRate::fireStatus() const {
    if (setMode == ModeOfFire::Single) return "SEMI";
    if (setMode == ModeOfFire::Automatic) return "AUTO";
    if (setMode == ModeOfFire::Burst) return "BURST";
    return {};
}

// The safety of an AK-47 blocks the bolt: on LOCK the handle stops short of full back.
void FireRate::limitHandle(bool safe) {
    if (!isAk47 || !repertir) return;
    // The limit is computed afresh from the start values, so repeated switching cannot add up.
    // With RepOffSetX 0, a travel of 3 and AkHorLimitValue 1, x is -3 in a fire position and -2 on
    // LOCK.
    repertir->moveMinAndMaxLimit.x = repertir->RepOffSetX - mhorizontalLimit + (safe ? AkHorLimitValue : 0.0f);
}

// The flag is static, so one call stops or restores taps for every lever. It gates update() only:
// SetMode() called by name still switches. start() clears it again.
void FireRate::DisableTouch(bool setBool) { isOptions = setBool; }

// --- timed motions

engine::Routine FireRate::Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    // The motion takes a rate, not a length: 0.1 s becomes 10 per second, so time must not be
    // zero.
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&objz, startPos, endPos});
}

engine::Routine FireRate::RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                       float time) {
    return timedMotion(host().time(), 1 / time, WorldRotationWriter{&thisTransform, startPos, endPos});
}

engine::Routine FireRate::DisableClick() {
    // Set before the wait, so that update() refuses taps until the 0.4 s are over.
    isDisabled = true;
    co_await engine::waitSeconds(0.4f);
    isDisabled = false;
}

// --- scene data

void FireRate::methods(engine::MethodVisitor& v) {
    v.method("SetMode", [this] { SetMode(); });
    v.method("SetModeRotation", [this] { SetModeRotation(); });
    v.method("SetModeTranslate", [this] { SetModeTranslate(); });
    v.method("DisableTouch", [this](bool setBool) { DisableTouch(setBool); });
}

void FireRate::fields(engine::FieldVisitor& v) {
    v.field("isRotationType", isRotationType);
    v.field("numberOfPos", numberOfPos);
    v.field("rotateValue", rotateValue);
    v.field("halfFromRotate", halfFromRotate);
    v.field("pos1", pos1);
    v.field("pos2", pos2);
    v.field("pos3", pos3);
    v.field("setMode", setMode);
    v.field("isAk47", isAk47);
    v.field("AkHorLimitValue", AkHorLimitValue);
    v.field("isTranslateType", isTranslateType);
    v.field("startTrans", startTrans);
    v.field("endTrans", endTrans);
    v.field("semiTrans", semiTrans);
    v.field("burstTrans", burstTrans);
    // start() sets mode and isDisabled anew, so values they held before it do not last.
    v.field("mode", mode);
    v.field("isDisabled", isDisabled);
}

} // namespace game
