/*
 * Turns a held press on the cylinder into a swing along a list of keyed positions, and a release
 * into the same path run backwards. update() tracks the press and starts the way out once the hold
 * is long enough and mayOpen() agrees. The end of each swing then settles the state, so a release
 * in mid-swing is honoured late. out_ and the weapon's revolver.checkOut rise together when the
 * swing starts and fall together only when the cylinder is home.
 */
#include "game/weapon/CylinderCheck.h"

#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "CylinderCheck";
} // namespace

void CylinderCheck::start() {
    const engine::GameObject& self = gameObject();
    if (swing.size() < 2)
        contentError("CylinderCheck of " + self.path() + " in scene " + activeSceneName(self) +
                     " has fewer than two keys in \"swing\"; give its path from home to swung out in the scene file");
    // swingLeg() divides by the time between neighbouring keys, so two equal times would give it a
    // zero divisor.
    for (std::size_t i = 1; i < swing.size(); ++i)
        if (!(swing[i].time > swing[i - 1].time))
            contentError("CylinderCheck of " + self.path() + " in scene " + activeSceneName(self) + ": swing key " +
                         std::to_string(i) + " does not come after the one before it; fix \"swing\" in the scene file");
    weapon_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    hammer_ = &requireComponentWithTag<Repertir>(*this, "slide", kBehaviour);
    openSound_ = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev open chamber", kBehaviour);
    closeSound_ = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev close chamber", kBehaviour);
}

bool CylinderCheck::mayOpen() const {
    // Any one of these refuses the swing, and a counter exactly equal to delayedTime still counts
    // as too early.
    const Prebacaj& w = *weapon_;
    if (w.isOptions || w.revolver.disableReload || w.CanFire || w.counter <= w.delayedTime) return false;
    const Repertir* h = hammer_.get();
    return !(h && h->lockedTouch);
}

void CylinderCheck::update() {
    engine::SceneHost& e = host();
    engine::Input& input = e.input();
    engine::RaycastHit hit;
    if (input.getMouseButtonDown(0) && raycastUnderPointer(*this, 1000.0f, hit) && &hit.transform() == &transform()) {
        pressed_ = true;
        heldFor_ = 0;
        return;
    }
    if (!pressed_) return;
    if (!input.getMouseButton(0)) {
        pressed_ = false;
        // Held out: home again. Still swinging out: the swing turns back once it is out.
        if (out_ && atOpen_) startRoutine(swingLeg(false));
        return;
    }
    // The hold is not timed while the cylinder is away, so a press made during the way home starts
    // counting from zero once it is back.
    if (out_) return;
    heldFor_ += e.time().deltaTime;
    if (heldFor_ < holdToOpen) return;
    if (mayOpen()) swingOut();
    else pressed_ = false; // this press is spent: let go and press again
}

void CylinderCheck::swingOut() {
    out_ = true;
    atOpen_ = false;
    weapon_->revolver.checkOut = true;
    openSound_->play();
    startRoutine(swingLeg(true));
}

// This is no coroutine: it returns at once, so the lambdas capture from, to and rate by value.
// They read swing at every step, so its keys must stay unchanged while a leg runs.
engine::Routine CylinderCheck::swingLeg(bool outward) {
    atOpen_ = false;
    const std::size_t legs = swing.size() - 1;
    // Leg i of the way out runs from key i to key i + 1; the way back runs the keys in reverse.
    auto from = [this, outward, legs](std::size_t leg) { return outward ? swing[leg] : swing[legs - leg]; };
    auto to = [this, outward, legs](std::size_t leg) { return outward ? swing[leg + 1] : swing[legs - leg - 1]; };
    // Progress per second for a leg. Keys at 0, 0.1 and 0.3 s give 10 then 5 on the way out, and 5
    // then 10 on the way back.
    auto rate = [from, to](std::size_t leg) { return 1.0f / std::abs(to(leg).time - from(leg).time); };
    engine::Ref<engine::Transform> cylinder = &transform();
    return timedLegs(
        host().time(), rate(0),
        [cylinder, from, to](int leg, float c) {
            const auto i = static_cast<std::size_t>(leg);
            LocalPositionWriter{cylinder, from(i).at, to(i).at}(c);
        },
        [this, outward, legs, rate](int leg) -> NextLeg {
            const auto next = static_cast<std::size_t>(leg) + 1;
            if (next < legs) return rate(next);
            if (outward) {
                atOpen_ = true;
                // update() ignores a release while atOpen_ is false, so one that came during the
                // way out is answered here.
                if (!pressed_) startRoutine(swingLeg(false));
            } else {
                out_ = false;
                weapon_->revolver.checkOut = false;
                closeSound_->play();
            }
            return std::nullopt;
        });
}

void CylinderCheck::fields(engine::FieldVisitor& v) {
    v.field("holdToOpen", holdToOpen);
    v.field("swing", swing);
}

} // namespace game
