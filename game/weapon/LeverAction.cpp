#include "game/weapon/LeverAction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "LeverAction";
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float ramp(float s, float from, float to) { return std::clamp((s - from) / (to - from), 0.0f, 1.0f); }
} // namespace

void LeverAction::start() {
    prebacaj_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    requireField(bolt, "bolt", gameObject(), kBehaviour);
    requireField(hammer, "hammer", gameObject(), kBehaviour);
    requireField(carrier, "carrier", gameObject(), kBehaviour);
    boltRest_ = bolt->transform().localPosition();
    carrierRest_ = carrier->transform().localPosition();
    angle_ = 0;
    transform().setLocalRotation(engine::Quaternion::identity());
}

// The weapon's own start may come after this one: the chamber is read on the first frame.
void LeverAction::setUp() {
    Prebacaj& w = *prebacaj_;
    if (engine::GameObject* b = w.bullet.get()) cartridgeRest_ = b->transform().localPosition();
    chamber_ = w.countt > 0 ? Chamber::Live : Chamber::Empty;
    cocked_ = true;
    hammerAngle_ = hammerCocked;
    roundOnCarrier_ = false;
    wasFired_ = w.isFired;
    wasDud_ = false;
    ready_ = true;
    place();
}

void LeverAction::update() {
    if (!ready_) setUp();
    Prebacaj& w = *prebacaj_;

    // What the trigger did last frame: a shot, a dud or a click lets the hammer fall.
    const bool dud = w.malfunction.now == MalfunctionKind::Dud;
    const bool clicking = w.notLoadedSound && w.notLoadedSound->isPlaying();
    if (w.isFired && !wasFired_) {
        chamber_ = Chamber::Fired;
        w.MinusOneBullet();
        hammerFalls();
    } else if ((dud && !wasDud_) || (clicking && !wasClicking_ && closed() && cocked_)) {
        hammerFalls();
    }
    wasFired_ = w.isFired;
    wasDud_ = dud;
    wasClicking_ = clicking;

    engine::Input& input = host().input();
    if (input.getMouseButtonDown(0)) {
        engine::RaycastHit hit;
        if (raycastUnderPointer(*this, 1000.0f, hit)) {
            if (&hit.gameObject() == &gameObject()) {
                grabbed_ = true;
                lastPointer_ = pointerAngle();
            } else if (gate && &hit.gameObject() == gate.get()) {
                LoadThroughGate();
            } else if (hammer && &hit.gameObject() == hammer.get()) {
                ThumbHammer();
            }
        }
    }
    if (input.getMouseButtonUp(0)) grabbed_ = false;
    // No spring brings the lever home: let go, it stays where the hand left it.
    if (grabbed_) follow();
    // A lever off its stop, or a hammer down, holds the trigger off.
    block(!closed() || !cocked_);
}

float LeverAction::pointerAngle() const {
    engine::SceneHost& e = host();
    const engine::Vector3 p = e.input().mousePosition();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return lastPointer_;
    const engine::Vector3 w = camera->screenToWorldPoint({p.x, p.y, 0});
    const engine::Vector3 pivot = transform().position();
    return std::atan2(w.y - pivot.y, w.x - pivot.x) * kDegrees;
}

// The lever turns as the finger goes round its pivot (the loop behind the pivot goes down as the
// angle grows); the turn is taken frame to frame, so crossing the half turn behind the pivot does
// not jump.
void LeverAction::follow() {
    const float now = pointerAngle();
    float turn = now - lastPointer_;
    while (turn > 180) turn -= 360;
    while (turn < -180) turn += 360;
    lastPointer_ = now;
    if (turn != 0) SetAngle(angle_ + turn);
}

void LeverAction::SetAngle(float degrees) {
    if (!ready_) setUp();
    Prebacaj& w = *prebacaj_;
    const float was = angle_;
    angle_ = std::clamp(degrees, 0.0f, throwAngle);
    const float s = share();
    if (angle_ > was) {
        // Down: the bolt's rear cocks the hammer on its way back.
        if (!cocked_) {
            hammerAngle_ = std::max(hammerAngle_, hammerCocked * ramp(s, 0, kCockedBy));
            if (s >= kCockedBy) cocked_ = true;
        }
        if (s >= kEjectAt && !ejected_) {
            ejected_ = true;
            eject();
            // The tube's spring pushes its next round onto the carrier.
            if (!roundOnCarrier_ && w.countt > 0) roundOnCarrier_ = true;
        }
        if (s >= 1 && !fullyOpened_) {
            fullyOpened_ = true;
            if (leverDown) leverDown->play();
        }
    } else if (angle_ < was) {
        // Up: the bolt takes the lifted round off the carrier into the chamber; a carrier that
        // never came all the way up drops back with its round still on it.
        if (s < kEjectAt && roundOnCarrier_ && fullyOpened_) feed();
        if (angle_ <= 0) {
            if (leverUp) leverUp->play();
            ejected_ = false;
            fullyOpened_ = false;
            w.isFired = chamber_ == Chamber::Fired;
            w.readyToFire = chamber_ == Chamber::Live && w.countt > 0;
        }
    }
    if (angle_ > 0) w.readyToFire = false;
    place();
}

void LeverAction::eject() {
    Prebacaj& w = *prebacaj_;
    if (chamber_ == Chamber::Empty) return;
    // A dud the hammer fell on goes out as the live round it is.
    const bool live = w.actionCycled() || chamber_ == Chamber::Live;
    if (engine::ParticleSystem* p = live ? ejectRound.get() : ejectShell.get()) p->play();
    if (ejectSound) ejectSound->play();
    chamber_ = Chamber::Empty;
    w.isFired = false;
    w.countt = std::max(0, w.countt - 1);
    if (engine::Text* t = w.text.get()) t->setText(std::to_string(w.countt));
}

void LeverAction::feed() {
    roundOnCarrier_ = false;
    chamber_ = Chamber::Live;
}

void LeverAction::hammerFalls() {
    cocked_ = false;
    engine::GameObject* h = hammer.get();
    if (!h) return;
    const float from = hammerAngle_;
    hammerAngle_ = 0;
    startRoutine(timedMotion(host().time(), 1 / 0.04f,
                             LocalRotationWriter{&h->transform(), engine::Quaternion::aboutZ(from), engine::Quaternion::identity()}));
}

void LeverAction::block(bool blocked) {
    prebacaj_->triggerHeldOff = blocked;
}

// Every moving part at the lever's angle.
void LeverAction::place() {
    const float s = share();
    transform().setLocalRotation(engine::Quaternion::aboutZ(angle_));
    const float back = boltTravel * ramp(s, kUnlockShare, 1);
    if (engine::GameObject* b = bolt.get()) {
        engine::Vector3 at = boltRest_;
        at.x -= back;
        b->transform().setLocalPosition(at);
    }
    if (engine::GameObject* h = hammer.get(); h && cocked_ && angle_ > 0)
        h->transform().setLocalRotation(engine::Quaternion::aboutZ(hammerAngle_));
    if (engine::GameObject* c = carrier.get()) {
        engine::Vector3 at = carrierRest_;
        at.y += carrierLift * ramp(s, kEjectAt, 1);
        c->transform().setLocalPosition(at);
    }
    if (engine::GameObject* r = carrierRound.get(); r && r->activeSelf() != roundOnCarrier_) r->setActive(roundOnCarrier_);
    // The case or round in the chamber rides back on the extractor with the bolt face.
    Prebacaj& w = *prebacaj_;
    if (engine::GameObject* b = w.bullet.get()) {
        const bool held = chamber_ != Chamber::Empty;
        if (b->activeSelf() != held) b->setActive(held);
        engine::Vector3 at = cartridgeRest_;
        at.x -= back;
        b->transform().setLocalPosition(at);
        if (engine::GameObject* head = w.zrno.get(); head && head->activeSelf() != (chamber_ == Chamber::Live))
            head->setActive(chamber_ == Chamber::Live);
    }
}

void LeverAction::LoadThroughGate() {
    if (!ready_) setUp();
    Prebacaj& w = *prebacaj_;
    if (w.working || w.countt >= w.Count) return;
    w.countt += 1;
    if (engine::Text* t = w.text.get()) t->setText(std::to_string(w.countt));
    engine::SceneHost& e = host();
    if (engine::Transform* prefab = w.shellPrefab.get()) {
        engine::GameObject& round = e.instantiate(prefab->gameObject(), transform().position(), engine::Quaternion::identity());
        if (auto* a = round.getComponent<engine::Animation>()) a->play(w.NameOfGun + " ammo");
        e.destroy(round, 0.5f);
    }
    if (w.shotgunAmmoIn) w.shotgunAmmoIn->play();
    if (engine::GameObject* g = gate.get())
        if (auto* a = g->getComponent<engine::Animation>()) a->play("gate");
}

void LeverAction::ThumbHammer() {
    if (!ready_) setUp();
    engine::GameObject* h = hammer.get();
    if (!h || !closed()) return;
    const float from = hammerAngle_;
    cocked_ = !cocked_;
    hammerAngle_ = cocked_ ? hammerCocked : 0;
    startRoutine(timedMotion(host().time(), 1 / 0.12f,
                             LocalRotationWriter{&h->transform(), engine::Quaternion::aboutZ(from),
                                                 engine::Quaternion::aboutZ(hammerAngle_)}));
    if (hammerSound) hammerSound->play();
}

void LeverAction::methods(engine::MethodVisitor& v) {
    v.method("SetAngle", [this](float degrees) { SetAngle(degrees); });
    v.method("LoadThroughGate", [this] { LoadThroughGate(); });
    v.method("ThumbHammer", [this] { ThumbHammer(); });
}

void LeverAction::fields(engine::FieldVisitor& v) {
    v.field("throwAngle", throwAngle);
    v.field("boltTravel", boltTravel);
    v.field("hammerCocked", hammerCocked);
    v.field("carrierLift", carrierLift);
    v.field("bolt", bolt);
    v.field("hammer", hammer);
    v.field("carrier", carrier);
    v.field("carrierRound", carrierRound);
    v.field("gate", gate);
    v.field("leverDown", leverDown);
    v.field("leverUp", leverUp);
    v.field("ejectSound", ejectSound);
    v.field("hammerSound", hammerSound);
    v.field("ejectShell", ejectShell);
    v.field("ejectRound", ejectRound);
    // The state as the lever left it, for scripts to read.
    v.field("angle", angle_);
    v.field("chamber", chamber_);
    v.field("cocked", cocked_);
    v.field("roundOnCarrier", roundOnCarrier_);
}

} // namespace game
