#include "game/weapon/BoltAction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/MethodVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "BoltAction";
constexpr float kFollowerDrop = 0.12f; // the top round on the follower, below the bore line
constexpr float kFollowerRise = 0.15f; // how far the follower lifts it as the bolt clears it
constexpr float kRoundShownFor = 0.4f; // seconds a round shown going in stays before it goes

void setShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
} // namespace

void BoltAction::start() {
    const engine::GameObject& self = gameObject();
    weapon_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    requireField(handle, "handle", self, kBehaviour);
    requireField(cockingPiece, "cockingPiece", self, kBehaviour);
    requireField(cartridge, "cartridge", self, kBehaviour);
    ejectRound_ = &requireComponentWithTag<engine::ParticleSystem>(*this, "eject bullet", kBehaviour);
    if (!(stroke > 0) || !(lift > 0) || !(liftHeight > 0) || !(exposeAt > 0 && exposeAt < stroke))
        contentError(
            "BoltAction of " + self.path() + " in scene " + activeSceneName(self) +
            ": stroke, lift and liftHeight must be above 0 and exposeAt between 0 and the stroke; fix them in the scene file");
    boltRest_ = transform().localPosition();
    cockingRest_ = cockingPiece->transform().localPosition();
    cartridgeRest_ = cartridge->transform().localPosition();
    angle_ = travel_ = clearedTo_ = 0;
    cocked_ = true;
    carried_ = grabbed_ = loading_ = false;
    // The weapon counts its rounds at its own start: the first of them is chambered.
    chamber_ = std::min(weapon_->Count, weapon_->GetBullets()) > 0 ? Chamber::Live : Chamber::Empty;
    // The parts are placed from the first update on: the weapon finds the cartridge at its own
    // start, while it is still shown.
}

int BoltAction::magazine() const {
    const Prebacaj* w = weapon_.get();
    if (!w) return 0;
    return std::max(0, w->countt - (chamber_ == Chamber::Live ? 1 : 0) - (carried_ ? 1 : 0));
}

void BoltAction::strikerFell() {
    cocked_ = false;
    showParts();
}

void BoltAction::update() {
    engine::SceneHost& e = host();
    engine::Input& input = e.input();
    engine::Camera* camera = e.mainCamera();
    auto pointer = [&] {
        const engine::Vector3 p = input.mousePosition();
        return camera ? camera->screenToWorldPoint({p.x, p.y, 0}) : engine::Vector3{};
    };
    engine::RaycastHit hit;
    if (input.getMouseButtonDown(0) && !weapon_->isOptions && raycastUnderPointer(*this, 1000.0f, hit) &&
        &hit.gameObject() == handle.get()) {
        grabbed_ = true;
        lastPointer_ = pointer();
    } else if (grabbed_ && !input.getMouseButton(0)) {
        grabbed_ = false;
        letGo();
    } else if (grabbed_) {
        const engine::Vector3 now = pointer();
        work(now.x - lastPointer_.x, now.y - lastPointer_.y);
        lastPointer_ = now;
    }
    weapon_->readyToFire = locked() && chamber_ == Chamber::Live;
    showParts();
}

void BoltAction::work(float dx, float dy) {
    // Forward, the handle turns (up or down); fully up at the front, the larger move of the two
    // says whether the finger turns it down or draws the bolt.
    if (travel_ <= 0 && (angle_ < lift || std::abs(dy) > std::abs(dx))) {
        turnTo(angle_ + dy * lift / liftHeight);
        return;
    }
    if (angle_ >= lift) moveTo(travel_ - dx);
}

void BoltAction::letGo() {
    if (travel_ > 0 || angle_ <= 0 || angle_ >= lift) return;
    turnTo(angle_ >= lift / 2 ? lift : 0);
}

void BoltAction::turnTo(float a) {
    a = std::clamp(a, 0.0f, lift);
    const float was = angle_;
    angle_ = a;
    if (a >= lift && was < lift) {
        // The cam at the bolt's rear has pushed the cocking piece back: the striker is cocked.
        cocked_ = true;
        if (auto* s = liftSound.get()) s->play();
    } else if (a <= 0 && was > 0) {
        if (auto* s = lockSound.get()) s->play();
    }
}

void BoltAction::moveTo(float t) {
    t = std::clamp(t, 0.0f, stroke);
    const float was = travel_;
    travel_ = t;
    clearedTo_ = t <= exposeAt ? 0 : std::max(clearedTo_, t);
    Prebacaj& w = *weapon_;
    if (t > was) {
        // Drawn back past the top round, a round on the face is pushed back down by the follower's
        // neighbour: it stays in the magazine.
        if (carried_ && t >= exposeAt) carried_ = false;
        if (t >= stroke && was < stroke) {
            if (auto* s = drawSound.get()) s->play();
            if (chamber_ != Chamber::Empty) {
                // The ejector throws out what the extractor drew: a fired case, or a live round
                // (a dud's among them), which is a round less in the gun.
                const bool live = chamber_ == Chamber::Live;
                w.actionCycled();
                if (engine::ParticleSystem* p = live ? ejectRound_.get() : w.ejectShell.get()) p->play();
                if (auto* s = ejectSound.get()) s->play();
                if (live) {
                    w.countt -= 1;
                    if (auto* text = w.text.get()) text->setText(std::to_string(w.countt));
                }
                chamber_ = Chamber::Empty;
            }
        }
        return;
    }
    if (t < was) {
        if (was >= exposeAt && t < exposeAt && chamber_ == Chamber::Empty && !carried_ && magazine() > 0) {
            carried_ = true;
            pickedAt_ = exposeAt;
        }
        if (t <= 0 && was > 0) {
            if (carried_) {
                carried_ = false;
                chamber_ = Chamber::Live;
            }
            if (auto* s = pushSound.get()) s->play();
        }
    }
}

void BoltAction::showParts() {
    handle->transform().setLocalRotation(engine::Quaternion::aboutZ(-angle_));
    engine::Vector3 bolt = boltRest_;
    bolt.x -= travel_;
    transform().setLocalPosition(bolt);
    engine::Vector3 cock = cockingRest_;
    if (!cocked_) cock.x += cockTravel * (1 - angle_ / lift);
    cockingPiece->transform().setLocalPosition(cock);

    // The round or case in the action, where it can be seen: riding out on the bolt's face,
    // riding in from the magazine, or on the follower once the bolt has cleared it.
    engine::GameObject& round = *cartridge;
    engine::Vector3 at = cartridgeRest_;
    bool shown = false, live = false;
    const float follower = cartridgeRest_.y - kFollowerDrop;
    if (chamber_ != Chamber::Empty && travel_ > 0) {
        at.x = cartridgeRest_.x + exposeAt - travel_;
        shown = at.x < hideAhead;
        live = chamber_ == Chamber::Live;
    } else if (carried_) {
        at.x = cartridgeRest_.x + pickedAt_ - travel_;
        at.y = follower + (cartridgeRest_.y - follower) * std::clamp(1 - travel_ / pickedAt_, 0.0f, 1.0f);
        shown = at.x < hideAhead;
        live = true;
    } else if (travel_ > exposeAt && magazine() > 0) {
        // Lifted by the follower as the bolt clears it, it stays up going forward until stripped.
        at.y = follower - kFollowerRise * (1 - std::clamp((clearedTo_ - exposeAt) / (stroke - exposeAt), 0.0f, 1.0f));
        shown = live = true;
    }
    round.transform().setLocalPosition(at);
    setShown(&round, shown);
    if (engine::GameObject* head = weapon_->zrno.get())
        if (auto* r = head->getComponent<engine::Renderer>(); r && r->enabled() != live) r->setEnabled(live);
}

void BoltAction::LoadRounds() {
    if (loading_ || !open() || weapon_->isOptions || magazine() >= weapon_->Count || weapon_->countt >= weapon_->GetBullets())
        return;
    loading_ = true;
    startRoutine(loadRounds());
}

engine::Routine BoltAction::loadRounds() {
    engine::SceneHost& e = host();
    Prebacaj& w = *weapon_;
    const std::string clip = w.NameOfGun + " ammo";
    // One round at a time, while the bolt stays back; pushed forward, the loading stops. The rounds
    // in the rifle come from the stock: no more go in than it holds.
    while (open() && magazine() < w.Count && w.countt < w.GetBullets()) {
        w.countt += 1;
        if (auto* text = w.text.get()) text->setText(std::to_string(w.countt));
        if (engine::GameObject* prefab = roundIn.get()) {
            engine::GameObject& shown = e.instantiate(*prefab, prefab->transform().position(), engine::Quaternion::identity());
            if (auto* a = shown.getComponent<engine::Animation>()) a->play(clip);
            e.destroy(shown, kRoundShownFor);
        }
        if (auto* s = loadSound.get()) s->play();
        co_await engine::waitSeconds(loadEvery);
    }
    loading_ = false;
}

void BoltAction::methods(engine::MethodVisitor& v) {
    v.method("LoadRounds", [this] { LoadRounds(); });
}

void BoltAction::fields(engine::FieldVisitor& v) {
    v.field("stroke", stroke);
    v.field("lift", lift);
    v.field("liftHeight", liftHeight);
    v.field("cockTravel", cockTravel);
    v.field("exposeAt", exposeAt);
    v.field("hideAhead", hideAhead);
    v.field("loadEvery", loadEvery);
    v.field("handle", handle);
    v.field("cockingPiece", cockingPiece);
    v.field("cartridge", cartridge);
    v.field("roundIn", roundIn);
    v.field("liftSound", liftSound);
    v.field("drawSound", drawSound);
    v.field("pushSound", pushSound);
    v.field("lockSound", lockSound);
    v.field("ejectSound", ejectSound);
    v.field("loadSound", loadSound);
    // The state, for scripts and tests to read.
    v.field("angle", angle_);
    v.field("travel", travel_);
    v.field("cocked", cocked_);
    v.field("carried", carried_);
}

} // namespace game
