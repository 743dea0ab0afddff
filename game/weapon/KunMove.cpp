/*
 * Switches a weapon part between two poses on a tap, by one of two paths chosen in update(). A
 * sprite part hands stockStep() to its button feedback; that step sets an animator flag and can
 * trade the weapon's mode of fire for safe. Any other part goes through switchPart(), which starts
 * the feedback, a timed turn or slide, a sound and the click guard together, then flips the stored
 * pose. start() has to run first: it resolves references the other methods use unchecked and
 * records the mode and handle travel that stockStep() gives back.
 */
#include "game/weapon/KunMove.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/ButtonFeedback.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "KunMove";
} // namespace

// At start rather than at creation: the weapon sets its mode of fire at its own start, and the
// mode saved here is the one a safe-making stock gives back. Scenes put the part after the
// trigger, as they do the selector.
void KunMove::start() {
    rotSound = gameObject().getComponent<engine::AudioSource>();
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    setttings.kunAnimator = gameObject().getComponent<engine::Animator>();
    rotateFrom = engine::Quaternion::identity();
    // The poses are whole rotations, not steps: with angles 0 and 90 the part goes between exactly
    // those two, not 90 degrees on from where it stands.
    if (isRotationType) {
        rotation.StartRot = engine::Quaternion::aboutZ(rotation.startRotZ);
        rotation.EndRot = engine::Quaternion::aboutZ(rotation.endRotZ);
    }
    repertir = &requireComponentWithTag<Repertir>(*this, "slide", kBehaviour);
    kundakOpenAudio = &requireComponentAt<engine::AudioSource>(*this, "sounds/kundak open", kBehaviour);
    kundakCloseAudio = &requireComponentAt<engine::AudioSource>(*this, "sounds/kundak close", kBehaviour);
    // The second set is looked up only when the flag is set, and openSound() and closeSound() test
    // the same flag, so it must not be turned on after this point.
    if (playSoundSet2) {
        kundakOpenAudio2 = &requireComponentAt<engine::AudioSource>(*this, "sounds/kundak open2", kBehaviour);
        kundakCloseAudio2 = &requireComponentAt<engine::AudioSource>(*this, "sounds/kundak close2", kBehaviour);
    }
    lastModeOfFire = prebacaj->modeOfFire;
    // Read from horizontalLimitSet because stockStep() writes horizontalLimit, and an already cut
    // travel could be saved as the full one. The static is shared by all KunMove parts.
    mhorizontalLimit = repertir->horizontalLimitSet;

    const engine::GameObject& self = gameObject();
    if (setttings.isSprite) {
        engine::Animator& animator = requireComponent<engine::Animator>(gameObject(), kBehaviour);
        if (std::none_of(animator.parameters.begin(), animator.parameters.end(),
                         [](const engine::AnimatorParameter& p) { return p.name == "kundak"; }))
            contentError("the Animator of " + self.path() + " in scene " + activeSceneName(self) +
                         " has no parameter \"kundak\", which KunMove sets; add it to the scene file");
    } else {
        requireField(item1, "item1", self, kBehaviour);
    }
    if (setttings.translate) requireField(dugme, "dugme", self, kBehaviour);
    if (setttings.rotate || setttings.scale || setttings.OnOff) requireField(setttings.gm, "setttings.gm", self, kBehaviour);
    if (setttings.OnOff) requireComponent<engine::SpriteRenderer>(*setttings.gm, kBehaviour);
    // switchPart() plays rotSound without a null check whenever a rotation sound is given.
    if (isRotationType && rotation.hasRotationSound() && !rotSound)
        contentError("KunMove of " + self.path() + " in scene " + activeSceneName(self) +
                     " plays its own rotationSound, but its object has no AudioSource; add one in the scene file");

    // Zeroing both poses makes this switch head for the second pose whatever value was stored,
    // with the same motion and sound as a tap.
    if (isOn1) {
        currentPosMove = 0;
        currentPosRotate = 0;
        ObjectOne();
    }
}

void KunMove::update() {
    engine::SceneHost& e = host();
    if (!e.input().getMouseButtonDown(0)) return;
    engine::RaycastHit hit;
    if (!raycastUnderPointer(*this, 100.0f, hit) || &hit.transform() != &transform()) return;
    // Both refusals sit here and not in ObjectOne(), so a call from start() or by name switches
    // the part regardless.
    if (prebacaj->isOptions || disableM) return;
    if (setttings.isSprite) startRoutine(Animate());
    else ObjectOne();
}

void KunMove::ObjectOne() { switchPart(isRotationType ? currentPosRotate : currentPosMove); }

// Pose 0 goes to the second pose with the close sound, pose 1 back with the open sound.
void KunMove::switchPart(int& pose) {
    engine::GameObject* moved = item1.get();
    // Returns before any sound or routine starts, so a bad pose or a missing item1 leaves
    // everything as it was.
    if ((pose != 0 && pose != 1) || !moved) return;
    const bool toSecond = pose == 0;
    engine::Transform& part = moved->transform();
    startRoutine(Animate());
    if (isRotationType) {
        startRoutine(toSecond ? Rotate(part, rotation.StartRot, rotation.EndRot, 0.3f)
                              : Rotate(part, rotation.EndRot, rotation.StartRot, 0.3f));
        // The guard lasts 0.4 s and the motion 0.3 s, so a tap cannot start the opposite motion
        // while the part is still moving.
        startRoutine(DisableClick());
        if (rotation.hasRotationSound()) rotSound->play();
        else (toSecond ? closeSound() : openSound()).play();
    } else {
        (toSecond ? closeSound() : openSound()).play();
        startRoutine(toSecond ? MoveObject(part, startPos1, endPos1, 0.3f) : MoveObject(part, endPos1, startPos1, 0.3f));
        startRoutine(DisableClick());
    }
    // Flipped at once, not when the motion ends: pose() already names the destination while the
    // part is on its way.
    pose = toSecond ? 1 : 0;
}

engine::AudioSource& KunMove::openSound() const { return playSoundSet2 ? *kundakOpenAudio2 : *kundakOpenAudio; }
engine::AudioSource& KunMove::closeSound() const { return playSoundSet2 ? *kundakCloseAudio2 : *kundakCloseAudio; }

// A sprite part switched on makes the weapon safe and lets the handle travel a quarter of the way;
// switched off it gives both back.
void KunMove::stockStep() {
    engine::Animator* animator = setttings.kunAnimator.get();
    Repertir& handle = *repertir;
    // onOffValue tells what the next step does: true switches the part on. It is flipped at the
    // end, so false afterwards means on, which is how holdsSafe() reads it.
    if (setttings.onOffValue) {
        if (animator) animator->setBool("kundak", true);
        if (rotation.affectFireing) {
            // Taken from the saved full travel, so repeated switching does not compound: a travel
            // of 2 becomes 0.5 every time.
            handle.horizontalLimit = mhorizontalLimit * 0.25f;
            // Saved before safe is written; the other order would store safe, and switching off
            // would give safe back.
            lastModeOfFire = prebacaj->modeOfFire;
            prebacaj->modeOfFire = ModeOfFire::Safe;
        }
    } else {
        handle.horizontalLimit = mhorizontalLimit;
        if (animator) animator->setBool("kundak", false);
        if (rotation.affectFireing) prebacaj->modeOfFire = lastModeOfFire;
    }
    setttings.onOffValue = !setttings.onOffValue;
}

// --- timed motions and the button's feedback

engine::Routine KunMove::MoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                    float time) {
    // timedMotion takes a rate, not a duration: 0.3 s becomes about 3.33 per second. The time must
    // be above zero.
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&thisTransform, startPos, endPos});
}

engine::Routine KunMove::Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&objz, startPos, endPos});
}

engine::Routine KunMove::Scale(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    return timedMotion(host().time(), 1 / time, LocalScaleWriter{&objz, startPos, endPos});
}

engine::Routine KunMove::Rotate(engine::Transform& objz, engine::Quaternion startPos, engine::Quaternion endPos, float time) {
    return timedMotion(host().time(), 1 / time, WorldRotationWriter{&objz, startPos, endPos});
}

engine::Routine KunMove::DisableClick() {
    disableM = true;
    co_await engine::waitSeconds(0.4f);
    disableM = false;
}

engine::Routine KunMove::OnOff() { return blinkSprite(setttings.gm.get(), setttings.InverseOnOff, 0.4f); }

engine::Routine KunMove::Animate() {
    // The callback holds a bare this, so the part must outlive the routine. For turning and
    // sliding parts it does nothing.
    return buttonFeedback(this, [this] {
        if (setttings.isSprite) stockStep();
    });
}

// --- scene data

void KunMove::methods(engine::MethodVisitor& v) {
    v.method("ObjectOne", [this] { ObjectOne(); });
}

// The stored poses are visited too, and start() resets them only when isOn1 is set; a pose of 1
// makes the first switch go back to the first pose.
void KunMove::fields(engine::FieldVisitor& v) {
    v.field("dugme", dugme);
    v.field("item1", item1);
    v.field("startPos1", startPos1);
    v.field("endPos1", endPos1);
    v.field("playSoundSet2", playSoundSet2);
    v.field("isOn1", isOn1);
    v.field("isRotationType", isRotationType);
    v.field("disableM", disableM);
    v.field("currentPosMove", currentPosMove);
    v.field("currentPosRotate", currentPosRotate);
    v.field("lastModeOfFire", lastModeOfFire);
    v.field("setttings", setttings);
    v.field("rotation", rotation);
}

} // namespace game
