/*
 * Moves the trigger parts in answer to the pointer. The rest and pulled poses are worked out once
 * in awake, then update starts a pull on a press and FinishHim starts the return on its release,
 * each as a timed routine between two poses. Turning uses world rotations with rest at identity,
 * while sliding uses local positions measured from where the object stands at awake.
 */
#include "game/weapon/rotateOk.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/TimedMotion.h"

namespace game {

void rotateOk::awake() {
    isTouching = false;
    rotateFrom = engine::Quaternion::identity();
    EndPos = transform().localPosition();
    startPos = EndPos;
    // With animationValue 18, a trigger at local x 20 slides to 2, or a turning one goes to -18
    // degrees; later changes to the value do not move these poses.
    startPos.x -= animationValue;
    rotateTo = engine::Quaternion::aboutZ(-animationValue);
    rotateToSecondTr = engine::Quaternion::aboutZ(secondTriggerRotation);
}

void rotateOk::update() {
    if (isOptions) return;
    engine::Input& input = host().input();

    engine::RaycastHit hit;
    if (input.getMouseButtonDown(0) && raycastUnderPointer(*this, 100.0f, hit) && &hit.transform() == &transform()) {
        // Set even when lockedTouch blocks the pull, so the release still sends the parts to rest.
        isTouching = true;
        if (!lockedTouch) {
            if (engine::GameObject* second = drugiOk.get())
                startRoutine(RotateObject(second->transform(), second->transform().rotation(), rotateToSecondTr, 0.03f));
            if (isRotateType) startRoutine(RotateObject(transform(), transform().rotation(), rotateTo, 0.07f));
            else startRoutine(okTranslate(transform(), EndPos, startPos, 0.05f));
        }
    }

    if (input.getMouseButtonUp(0) && isTouching) {
        FinishHim();
        isTouching = false;
    }
}

// Does not look at isTouching, so a call by name can return the parts in the middle of a press.
void rotateOk::FinishHim() {
    if (engine::GameObject* second = drugiOk.get())
        startRoutine(RotateObject(second->transform(), second->transform().rotation(), rotateFrom, 0.1f));
    if (isRotateType) startRoutine(RotateObject(transform(), transform().rotation(), rotateFrom, 0.1f));
    else startRoutine(okTranslate(transform(), startPos, EndPos, 0.1f));
}

// The flag is static, so a call on one lever switches them all.
void rotateOk::DisableTouch(bool setBool) { isOptions = setBool; }

engine::Routine rotateOk::RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                       float time) {
    // The motion takes a rate, not a duration: 0.1 s becomes 10 per second, so time must not be
    // zero.
    return timedMotion(host().time(), 1 / time, WorldRotationWriter{&thisTransform, startPos, endPos},
                       [this] { lockedTouch = false; });
}

// The parameter startPos hides the field of that name: a pull passes EndPos here, the return
// passes the field startPos.
engine::Routine rotateOk::okTranslate(engine::Transform& bullettransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                      float time) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&bullettransform, startPos, endPos},
                       [this] { lockedTouch = false; });
}

void rotateOk::methods(engine::MethodVisitor& v) {
    v.method("FinishHim", [this] { FinishHim(); });
    v.method("DisableTouch", [this](bool setBool) { DisableTouch(setBool); });
}

void rotateOk::fields(engine::FieldVisitor& v) {
    v.field("isTouching", isTouching);
    v.field("lockedTouch", lockedTouch);
    v.field("isRotateType", isRotateType);
    v.field("animationValue", animationValue);
    v.field("rotateTo", rotateTo);
    v.field("rotateToSecondTr", rotateToSecondTr);
    v.field("rotateFrom", rotateFrom);
    v.field("startPos", startPos);
    v.field("EndPos", EndPos);
    v.field("drugiOk", drugiOk);
    v.field("secondTriggerRotation", secondTriggerRotation);
}

} // namespace game
