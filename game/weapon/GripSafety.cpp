#include "game/weapon/GripSafety.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/core/PlayerOptions.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/rotateOk.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "GripSafety";
constexpr float kRayLength = 1000.0f;
} // namespace

void GripSafety::start() {
    weapon_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    lever_ = &requireComponentWithTag<rotateOk>(*this, "tr", kBehaviour);
    rest_ = transform().localRotation();
    drawnIn_ = false;
    optionChanges_ = -1;
}

// A finger held on the back strap, wherever it came down first, or the secondary button held.
bool GripSafety::pressedByHand() const {
    engine::SceneHost& e = host();
    const engine::Input& input = e.input();
    if (input.getMouseButton(1)) return true;
    engine::Camera* camera = e.mainCamera();
    if (!camera) return false;
    for (const engine::Touch& touch : input.touches()) {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        engine::RaycastHit hit;
        if (engine::Physics::raycast(e, camera->screenPointToRay(touch.position), hit, kRayLength) &&
            &hit.transform() == &transform())
            return true;
    }
    return false;
}

void GripSafety::update() {
    if (optionChanges_ != PlayerOptions::changes()) {
        optionChanges_ = PlayerOptions::changes();
        heldBy = PlayerOptions::choice(host(), PlayerOptions::kGripSafety);
        // Held by hand it takes a second finger, which the gun scenes otherwise do not track.
        host().input().setMultiTouchEnabled(heldBy == 1);
    }
    Prebacaj& weapon = *weapon_;
    rotateOk& lever = *lever_;
    const bool wasHeld = held;
    if (heldBy == 0) {
        // The hand on the grip squeezes it with every pull: the gun fires as any other.
        held = true;
        turn(lever.isTouching || weapon.CanFire);
    } else {
        held = pressedByHand();
        turn(held);
        // While it is out the trigger is blocked: a press neither moves it nor fires.
        if (!held) lever.lockedTouch = true;
        else if (!wasHeld) lever.lockedTouch = false;
    }
    weapon.gripSafetyOut = !held;
}

void GripSafety::turn(bool in) {
    if (in == drawnIn_) return;
    drawnIn_ = in;
    transform().setLocalRotation(in ? rest_ * engine::Quaternion::aboutZ(angle) : rest_);
}

void GripSafety::methods(engine::MethodVisitor&) {}

void GripSafety::fields(engine::FieldVisitor& v) {
    v.field("angle", angle);
    v.field("heldBy", heldBy);
    v.field("held", held);
}

} // namespace game
