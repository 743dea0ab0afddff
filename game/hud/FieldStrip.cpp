/*
 * Runs an exercise in which a gun's parts come off in a set order, go back in reverse, and the gun
 * is then checked against the clock. The phase goes from Off through Taking, Back and Check to
 * Done: open() resets the parts and borrows the camera, HUD and gun, takeOff() and released() move
 * the sequence on, close() gives back what was borrowed, and watchCheck() waits for the final
 * check. state_ and carried_ run parallel to steps, index for index, and start() has to fill them
 * before anything else is called.
 */
#include "game/hud/FieldStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/MethodVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasLayout.h"
#include "engine/widgets/Text.h"
#include "game/hud/MenuScript.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/LeverAction.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "FieldStrip";
constexpr std::string_view kHudGroups[] = {"Canvas/status", "Canvas/options"};
constexpr float kPi = 3.14159265358979f;

float length(engine::Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Depth is left out, so a part drawn at another z can still count as near its place.
float distance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every renderer of an object and its children.
void renderersOf(engine::GameObject& o, std::vector<engine::Renderer*>& out) {
    for (engine::Renderer* r : o.getComponents<engine::Renderer>()) out.push_back(r);
    for (engine::Transform* c : o.transform().children()) renderersOf(c->gameObject(), out);
}

} // namespace

void StripStep::fields(engine::FieldVisitor& v) {
    v.field("part", part);
    v.field("by", by);
    v.field("label", label);
    v.field("name", name);
    v.field("gesture", gesture);
    v.field("move", move);
    v.field("turn", turn);
    v.field("pivot", pivot);
    v.field("hold", hold);
    v.field("first", first);
    v.field("back", back);
    v.field("bench", bench);
    v.field("benchRot", benchRot);
    v.field("labelAt", labelAt);
    v.field("stays", stays);
    v.field("carries", carries);
    v.field("hides", hides);
}

std::string FieldStrip::bestKey(std::string_view gunName) { return std::string(bestTimePrefx) + std::string(gunName); }

std::string FieldStrip::clock(float s) {
    // Rounded to whole tenths before it is split, so that a carry reaches the minutes: 59.96 s is
    // 600 tenths and reads 1:00.0, not 0:60.0. For 83.4 s the 834 tenths give 1 minute, 83 % 60 =
    // 23 seconds and 4 tenths, 1:23.4. A negative time reads 0:00.0.
    const int tenths = static_cast<int>(std::lround(std::max(0.0f, s) * 10));
    char out[32];
    std::snprintf(out, sizeof out, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return out;
}

void FieldStrip::start() {
    const engine::GameObject& self = gameObject();
    const std::string where = "FieldStrip of " + self.path() + " in scene " + activeSceneName(self);
    requireField(view, "view", gameObject(), kBehaviour);
    requireField(words, "words", gameObject(), kBehaviour);
    requireField(line, "line", gameObject(), kBehaviour);
    requireField(timer, "timer", gameObject(), kBehaviour);
    // The steps are checked here because later code relies on them unasked: open() reads the first
    // step, each step's part is dereferenced, and follow() divides by a drag's length and a turn's
    // angle.
    if (steps.empty()) contentError(where + " has no \"steps\"; give the gun's strip order in its gun file");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StripStep& s = steps[i];
        const std::string step = where + ": step " + std::to_string(i) + " (" + s.name + ")";
        if (!s.part.get()) contentError(step + " has no \"part\"; name the object that draws it");
        if (s.gesture != "drag" && s.gesture != "tap" && s.gesture != "hold" && s.gesture != "turn")
            contentError(step + ": \"gesture\" " + s.gesture + " is not drag, tap, hold or turn");
        // Put as a negation so that a length that is not a number is refused along with zero.
        if (s.gesture == "drag" && !(length(s.move) > 0)) contentError(step + ": a drag needs a \"move\" of some length");
        if (s.gesture == "turn" && s.turn == 0) contentError(step + ": a turn needs a \"turn\" angle");
    }
    weapon_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    if (engine::GameObject* s = findObjectWithTag(*this, "slide")) slide_ = s->getComponent<Repertir>();
    // For a revolver or shotgun the magazine stays unset, and lockGun() passes over it.
    if (!weapon_->isRevolver && !weapon_->isShotgun)
        if (engine::GameObject* m = findObjectWithTag(*this, "magazin")) magazine_ = m->getComponent<Reload>();
    if (engine::GameObject* m = findObjectByPath(*this, "Canvas/menu")) menu_ = m->getComponent<MenuScript>();
    if (engine::GameObject* l = findObjectWithTag(*this, "lever")) lever_ = l->getComponent<LeverAction>();
    for (std::string_view g : kHudGroups)
        if (engine::GameObject* o = findObjectByPath(*this, g)) hud_.emplace_back(o);
    // home is where a part belongs at the moment and moves with whatever carries it; firstHome
    // keeps the scene's own placement, from which open() starts afresh. A separate handle has its
    // resting place kept as well, since the finger moves it instead of the part.
    state_.assign(steps.size(), {});
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::Transform& t = steps[i].part.get()->transform();
        state_[i].home = state_[i].firstHome = t.localPosition();
        state_[i].homeRot = state_[i].firstRot = t.localRotation();
        if (engine::GameObject* h = steps[i].by.get()) {
            state_[i].handleHome = h->transform().localPosition();
            state_[i].handleRot = h->transform().localRotation();
        }
    }
    // A loop of its own, because it reads the homes of both carrier and part, and either may come
    // first in the list. If several other steps share the carried object, the last of them is the
    // one linked.
    carried_.assign(steps.size(), {});
    for (std::size_t i = 0; i < steps.size(); ++i)
        for (const StripStandIn& c : steps[i].carries) {
            int found = -1;
            for (std::size_t k = 0; k < steps.size(); ++k)
                if (k != i && steps[k].part.get() == c.hides.get()) found = static_cast<int>(k);
            if (found < 0)
                contentError(where + ": step " + std::to_string(i) + " carries an object that is no other step's part");
            const PartState& a = state_[i];
            const PartState& b = state_[static_cast<std::size_t>(found)];
            const float turn = a.homeRot.eulerAngles().z;
            // The offset is turned into the carrier's own frame, so carryAlong() can turn it out
            // again by whatever angle the carrier has then. A carrier at (1, 0) turned 90 degrees
            // with a part at (1, 2) has a difference of (0, 2), kept as (2, 0).
            const engine::Vector3 offset = engine::Quaternion::aboutZ(-turn).rotate(b.home - a.home);
            const float turnOn = b.homeRot.eulerAngles().z - turn;
            // Offset and angle are stored twice: takeOff() may overwrite the first pair, and
            // open() restores it from the second.
            carried_[i].push_back({found, offset, turnOn, offset, turnOn});
        }
    view.get()->setActive(false);
    words.get()->setActive(false);
    phase = Off;
}

// What the finger works while taking apart: a separate object where the step names one, otherwise
// the part. On the way back the part itself is always the one carried.
engine::GameObject* FieldStrip::handle(int step) const {
    const StripStep& s = steps[static_cast<std::size_t>(step)];
    return s.by.get() ? s.by.get() : s.part.get();
}

// A collider on a child object counts as a touch on the part.
bool FieldStrip::owns(const engine::GameObject& part, const engine::GameObject& hit) const {
    return &part == &hit || hit.transform().isChildOf(part.transform());
}

// Searched from the end, so the last part off is the first back. With steps 0, 1 and 2 off and
// step 1 one that stays, the order is 2, then 0, then −1 for nothing left on the bench.
int FieldStrip::backStep() const {
    for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i)
        if (state_[static_cast<std::size_t>(i)].off && !steps[static_cast<std::size_t>(i)].stays) return i;
    return -1;
}

void FieldStrip::ShowHideStrip() {
    // Called during the check, or while its result still shows, this opens the view afresh and
    // drops that check.
    if (phase == Taking || phase == Back) close();
    else if (const MenuScript* menu = menu_.get(); !menu || !menu->isOn) open(); // not under the open options menu
}

void FieldStrip::open() {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        PartState& p = state_[i];
        p.off = false;
        p.glide = false;
        // Taken from the first placement, not from home, which carryAlong() may have moved in an
        // earlier round.
        p.home = p.firstHome;
        p.homeRot = p.firstRot;
        engine::Transform& t = steps[i].part.get()->transform();
        t.setLocalPosition(p.home);
        t.setLocalRotation(p.homeRot);
        if (engine::GameObject* h = steps[i].by.get()) {
            h->transform().setLocalPosition(p.handleHome);
            h->transform().setLocalRotation(p.handleRot);
        }
        if (engine::Text* l = steps[i].label.get()) l->setEnabled(false);
    }
    for (auto& list : carried_)
        for (Carried& c : list) {
            c.offset = c.firstOffset;
            c.turn = c.firstTurn;
        }
    phase = Taking;
    next = 0;
    seconds = 0;
    timing = false;
    racked = false;
    gesture_ = Gesture::None;
    working_ = -1;
    view.get()->setActive(true);
    words.get()->setActive(true);
    for (auto& g : hud_)
        if (engine::GameObject* o = g.get()) o->setActive(false);
    setGunDrawn(false);
    lockGun(true);
    if (engine::Camera* c = host().mainCamera()) {
        // Only x and y change, and the camera keeps its depth. ShowHideStrip() opens the view only
        // from phases in which the camera is the gun's again; opened twice in a row, this would
        // save the strip view's own framing and close() could not bring the old one back.
        savedCameraAt = c->gameObject().transform().position();
        savedCameraSize = c->orthographicSize;
        c->gameObject().transform().setPosition({cameraAt.x, cameraAt.y, savedCameraAt.z});
        c->orthographicSize = cameraSize;
    }
    say(takeApart + ": " + steps[0].name);
    timer.get()->setText(clock(0));
    placeLabels();
}

// Serves both a strip given up and one that is complete. A caller going on to the function check
// has to set the phase to Check first, or the last branch takes the strip for an abandoned one,
// hides the words and sets the phase to Off.
void FieldStrip::close() {
    view.get()->setActive(false);
    for (auto& g : hud_)
        if (engine::GameObject* o = g.get()) o->setActive(true);
    setGunDrawn(true);
    lockGun(false);
    if (engine::Camera* c = host().mainCamera()) {
        c->gameObject().transform().setPosition(savedCameraAt);
        c->orthographicSize = savedCameraSize;
    }
    gesture_ = Gesture::None;
    for (StripStep& s : steps)
        if (engine::Text* l = s.label.get()) l->setEnabled(false);
    if (phase == Taking || phase == Back) {
        // Left half done: the gun is as it was, and the time is not kept.
        phase = Off;
        timing = false;
        words.get()->setActive(false);
    }
}

void FieldStrip::lockGun(bool locked) {
    if (Prebacaj* w = weapon_.get()) w->isOptions = locked;
    if (Repertir* s = slide_.get()) s->noUse = locked;
    if (Reload* m = magazine_.get()) m->DisableTouch(locked);
    // The lever, its hammer and its loading gate take no touch while the parts are off.
    if (LeverAction* l = lever_.get()) l->setEnabled(!locked);
}

void FieldStrip::setGunDrawn(bool drawn) {
    if (drawn) {
        for (auto& r : hidden_)
            if (engine::Renderer* x = r.get()) x->setEnabled(true);
        hidden_.clear();
        return;
    }
    // Only renderers that are on now are switched off and remembered, so drawing the gun again
    // does not reveal any that were hidden before the view opened. Where the listed objects
    // overlap, the second visit finds the renderer off already and does not list it twice.
    std::vector<engine::GameObject*> gunParts;
    for (const StripStep& s : steps) gunParts.push_back(s.hides.get());
    for (const StripStandIn& s : standIns) gunParts.push_back(s.hides.get());
    for (engine::GameObject* o : gunParts)
        if (o) {
            std::vector<engine::Renderer*> all;
            renderersOf(*o, all);
            for (engine::Renderer* r : all)
                if (r->enabled()) {
                    r->setEnabled(false);
                    hidden_.emplace_back(r);
                }
        }
}

void FieldStrip::say(const std::string& words_) {
    // With the view shut the gun's own HUD is back: the words go on the check line under it.
    const bool checking = phase == Check || phase == Done;
    // The check line is optional; without it the view's own line and timer stay in use for every
    // phase. The text is compared before it is set because update() repeats its words every frame
    // of the check.
    engine::Text* to = checking && checkLine.get() ? checkLine.get() : line.get();
    if (to && to->text() != words_) to->setText(words_);
    if (engine::Text* c = checkLine.get()) c->setEnabled(checking);
    if (engine::Text* l = line.get()) l->setEnabled(!checking || !checkLine.get());
    if (engine::Text* t = timer.get()) t->setEnabled(!checking || !checkLine.get());
}

engine::Vector3 FieldStrip::pointerWorld() const {
    const engine::Vector3 p = host().input().mousePosition();
    engine::Camera* camera = host().mainCamera();
    // With no main camera each answer is the origin, so a drag then sees no movement.
    return camera ? camera->screenToWorldPoint({p.x, p.y, 0}) : engine::Vector3{};
}

void FieldStrip::update() {
    const float dt = host().time().deltaTime;
    if (phase == Taking || phase == Back) {
        // A recoil or reload routine that ends while the view is open frees the gun; take it back.
        lockGun(true);
        // The clock waits for the first touch on the right part, which sets timing in pressed(),
        // and then runs on through the putting back.
        if (timing) seconds += dt;
        engine::Input& input = host().input();
        // The frame that starts a gesture does not follow it yet. A hold can end inside follow()
        // with the button still down; since a new one needs a fresh press, the same touch cannot
        // go on to work the next part.
        if (gesture_ == Gesture::None && input.getMouseButtonDown(0)) {
            engine::RaycastHit hit;
            if (raycastUnderPointer(*this, 1000.0f, hit)) pressed(hit.gameObject());
        } else if (gesture_ != Gesture::None) {
            if (input.getMouseButton(0)) follow();
            else released();
        }
        // The order matters: riders take their place from where the carrier stands after this
        // frame's glide, and a label comes on only once its part's glide has ended.
        glides(dt);
        carryAlong();
        placeLabels();
        timer.get()->setText(clock(seconds));
        return;
    }
    if (phase == Check) {
        seconds += dt;
        say(check + "   " + clock(seconds));
        // Comes after the running time is said, so that the result, if the check ends in this
        // frame, is what stays on the line.
        watchCheck();
        return;
    }
    // The time is added inside the condition, so it grows only while the phase is Done.
    if (phase == Done && (doneFor_ += dt) >= kDoneLineSeconds) {
        words.get()->setActive(false);
        phase = Off;
    }
}

void FieldStrip::pressed(engine::GameObject& hit) {
    const int count = static_cast<int>(steps.size());
    if (phase == Taking) {
        // The first part still on whose handle this is: a slide racked to clear the chamber
        // comes before the same slide coming off.
        for (int i = 0; i < count; ++i) {
            if (state_[static_cast<std::size_t>(i)].off || !owns(*handle(i), hit)) continue;
            // A wrong part neither starts the clock nor begins a gesture. next is a valid index
            // all through Taking, because takeOff() leaves that phase once it reaches the end of
            // the list.
            if (i != next) {
                say(steps[static_cast<std::size_t>(next)].first);
                return;
            }
            timing = true;
            gesture_ = Gesture::Taking;
            working_ = i;
            pressAt_ = pointerWorld();
            heldFor_ = 0;
            progress_ = 0;
            const engine::Vector3 c = steps[static_cast<std::size_t>(i)].pivot;
            // The finger's angle round the pivot at the press, from which follow() measures a
            // turn.
            pressAngle_ = std::atan2(pressAt_.y - c.y, pressAt_.x - c.x);
            return;
        }
        // Anything else of the gun touched (a part hidden under others, the frame): what comes next.
        say(steps[static_cast<std::size_t>(next)].first);
        return;
    }
    // Back together: only a part on the bench, and only the one whose turn it is.
    const int due = backStep();
    for (int i = 0; i < count; ++i) {
        const StripStep& s = steps[static_cast<std::size_t>(i)];
        if (!state_[static_cast<std::size_t>(i)].off || s.stays || !owns(*s.part.get(), hit)) continue;
        // due cannot be −1 here: a part that got past the test above is off and does not stay,
        // which is just what backStep() looks for.
        if (i != due) {
            say(steps[static_cast<std::size_t>(due)].back);
            return;
        }
        // A part can be caught while still on its way to the bench; if its glide went on, glides()
        // would pull it out from under the finger.
        state_[static_cast<std::size_t>(i)].glide = false;
        gesture_ = Gesture::Carrying;
        working_ = i;
        pressAt_ = pointerWorld();
        return;
    }
    if (due >= 0) say(steps[static_cast<std::size_t>(due)].back);
}

void FieldStrip::follow() {
    const std::size_t i = static_cast<std::size_t>(working_);
    const StripStep& s = steps[i];
    PartState& p = state_[i];
    const engine::Vector3 now = pointerWorld();
    if (gesture_ == Gesture::Carrying) {
        engine::Transform& t = s.part.get()->transform();
        // Moved by the pointer's step since the last frame instead of being set to the pointer, so
        // a part picked up by its edge does not jump. pressAt_ moves along for that reason; in the
        // other gestures it stays at the press.
        t.setLocalPosition(t.localPosition() + (now - pressAt_));
        pressAt_ = now;
        return;
    }
    engine::Transform& h = handle(working_)->transform();
    // The other gestures are worked out from the resting place each frame, not from the last
    // position, so moving the finger back takes the handle back too.
    const engine::Vector3 rest = s.by.get() ? p.handleHome : p.home;
    if (s.gesture == "drag") {
        const float len = length(s.move);
        // The share of the finger's path that lies along the move; sideways drift does not count.
        // For a move of (0, −2) a finger gone (0.5, −1) is 1 along a length of 2, so progress is
        // 0.5 and the handle sits at (0, −1) from its rest.
        const float along = ((now.x - pressAt_.x) * s.move.x + (now.y - pressAt_.y) * s.move.y) / len;
        progress_ = std::clamp(along / len, 0.0f, 1.0f);
        h.setLocalPosition({rest.x + s.move.x * progress_, rest.y + s.move.y * progress_, rest.z});
    } else if (s.gesture == "turn") {
        // About its pivot, as far as the finger has gone round it.
        const engine::Vector3 c = s.pivot;
        // Brought into −180 to 180 by the loops below, since atan2 jumps there: pressed at 170 and
        // now at −170 gives −340, which becomes 20. Dividing by the signed turn makes progress
        // positive only in the right direction. A turn of more than 180 degrees could not reach a
        // progress of 1 this way.
        float a = (std::atan2(now.y - c.y, now.x - c.x) - pressAngle_) * 180.0f / kPi;
        while (a > 180) a -= 360;
        while (a < -180) a += 360;
        progress_ = std::clamp(a / s.turn, 0.0f, 1.0f);
        const engine::Quaternion r = engine::Quaternion::aboutZ(s.turn * progress_);
        // Both the place and the angle change, so the object swings about the pivot and not about
        // its own origin.
        h.setLocalPosition(c + r.rotate(rest - c));
        h.setLocalRotation(r * (s.by.get() ? p.handleRot : p.homeRot));
    } else if (s.gesture == "hold") {
        heldFor_ += host().time().deltaTime;
        // The part comes off while the finger is still down. The gesture is cleared first, so
        // letting go afterwards does not reach released().
        if (heldFor_ >= s.hold) {
            gesture_ = Gesture::None;
            takeOff(working_);
        }
    }
}

void FieldStrip::released() {
    // Copied out and then cleared at once, so that each way out below leaves no gesture under way
    // and nothing counts as held for the rest of this frame.
    const int i = working_;
    const StripStep& s = steps[static_cast<std::size_t>(i)];
    PartState& p = state_[static_cast<std::size_t>(i)];
    const Gesture g = gesture_;
    gesture_ = Gesture::None;
    working_ = -1;
    if (g == Gesture::Carrying) {
        engine::Transform& t = s.part.get()->transform();
        if (distance(t.localPosition(), p.home) <= kSnap) {
            // Has to come before backStep(), or this same part would be named as the one due.
            p.off = false;
            glideTo(i, p.home, p.homeRot);
            if (engine::Text* l = s.label.get()) l->setEnabled(false);
            const int due = backStep();
            if (due < 0) {
                // Together again: the gun itself takes the function check.
                phase = Check;
                racked = false;
                close();
                say(check);
            } else {
                say(putBack + ": " + steps[static_cast<std::size_t>(due)].name);
            }
        } else {
            // Dropped too far from its place: it returns to the bench and remains the one due.
            glideTo(i, s.bench, engine::Quaternion::aboutZ(s.benchRot));
        }
        return;
    }
    // A tap counts wherever the finger was let go. A hold that gets here was let go too early,
    // since a long enough one ends in follow(), so it falls through to the reset below.
    const bool done = s.gesture == "tap" || ((s.gesture == "drag" || s.gesture == "turn") && progress_ >= kEnough);
    if (done) {
        takeOff(i);
        return;
    }
    // Not far enough: it goes back where it was.
    engine::Transform& h = handle(i)->transform();
    if (s.by.get()) {
        h.setLocalPosition(p.handleHome);
        h.setLocalRotation(p.handleRot);
    } else {
        h.setLocalPosition(p.home);
        h.setLocalRotation(p.homeRot);
    }
}

void FieldStrip::takeOff(int i) {
    const StripStep& s = steps[static_cast<std::size_t>(i)];
    PartState& p = state_[static_cast<std::size_t>(i)];
    // Only the part goes to the bench, so a separate handle returns to its rest. Without one the
    // part glides on from where the finger left it.
    if (engine::GameObject* h = s.by.get()) {
        h->transform().setLocalPosition(p.handleHome);
        h->transform().setLocalRotation(p.handleRot);
    }
    p.off = true;
    glideTo(i, s.bench, engine::Quaternion::aboutZ(s.benchRot));
    if (s.stays) {
        // Worked but left on what carries it (a safety pushed off, on the action that lifts out
        // later): it rides there as it now is.
        for (std::size_t k = 0; k < steps.size(); ++k)
            for (Carried& c : carried_[k])
                if (c.step == i) {
                    const PartState& a = state_[k];
                    const float turn = a.homeRot.eulerAngles().z;
                    // For a step that stays, bench is its place on the gun once worked, so the
                    // offset is taken from there. A carrier at (1, 1), unturned, with a bench of
                    // (1.2, 1) gives (0.2, 0).
                    c.offset = engine::Quaternion::aboutZ(-turn).rotate(engine::Vector3{s.bench.x, s.bench.y, a.home.z} - a.home);
                    c.turn = s.benchRot - turn;
                }
    }
    next = i + 1;
    if (next < static_cast<int>(steps.size())) {
        say(takeApart + ": " + steps[static_cast<std::size_t>(next)].name);
    } else {
        phase = Back;
        // When every step is one that stays, nothing lies on the bench and the check follows
        // directly.
        const int due = backStep();
        if (due < 0) {
            phase = Check;
            close();
            say(check);
        } else {
            say(putBack + ": " + steps[static_cast<std::size_t>(due)].name);
        }
    }
}

// Starts from wherever the part is now, so a glide begun in the middle of another movement shows
// no jump. The target takes its x and y from the caller and its depth from home.
void FieldStrip::glideTo(int i, engine::Vector3 at, engine::Quaternion rot) {
    PartState& p = state_[static_cast<std::size_t>(i)];
    engine::Transform& t = steps[static_cast<std::size_t>(i)].part.get()->transform();
    p.glide = true;
    p.glideT = 0;
    p.glideFrom = t.localPosition();
    p.rotFrom = t.localRotation();
    p.glideTo = {at.x, at.y, p.home.z};
    p.rotTo = rot;
}

void FieldStrip::glides(float dt) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        PartState& p = state_[i];
        if (!p.glide) continue;
        // Capped at 1, so a long frame ends the glide exactly on its target.
        p.glideT = std::min(1.0f, p.glideT + dt / kGlideSeconds);
        // Eases in and out: a quarter of the time covers 0.0625 * 2.5, about 0.16 of the way, and
        // half the time covers half.
        const float e = p.glideT * p.glideT * (3 - 2 * p.glideT);
        engine::Transform& t = steps[i].part.get()->transform();
        t.setLocalPosition(engine::Vector3::lerp(p.glideFrom, p.glideTo, e));
        t.setLocalRotation(engine::Quaternion::nlerp(p.rotFrom, p.rotTo, e));
        if (p.glideT >= 1) p.glide = false;
    }
}

// A part still on another keeps its place on it wherever that one is, and that is its home now.
void FieldStrip::carryAlong() {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (carried_[i].empty()) continue;
        const engine::Transform& t = steps[i].part.get()->transform();
        const float turn = t.localRotation().eulerAngles().z;
        for (const Carried& c : carried_[i]) {
            PartState& p = state_[static_cast<std::size_t>(c.step)];
            const bool ridesOff = p.off && steps[static_cast<std::size_t>(c.step)].stays;
            // A part on the bench, gliding or under the finger is moved by other code, and placing
            // it here would undo that. One that stays on its carrier is the exception: it counts
            // as off, yet still rides.
            if ((p.off && !ridesOff) || p.glide || c.step == working_) continue;
            // Several steps may share one object, so it is also left alone when it is the handle
            // of the step being worked.
            if (working_ >= 0 && steps[static_cast<std::size_t>(c.step)].part.get() == handle(working_)) continue;
            // Undoes the turn made when the offset was stored: (2, 0) on a carrier at (1, 0)
            // turned 90 degrees lands at (1, 2). The depth is then taken from the scene's
            // placement, whatever the carrier's is.
            engine::Vector3 at = t.localPosition() + engine::Quaternion::aboutZ(turn).rotate(c.offset);
            at.z = p.firstHome.z;
            const engine::Quaternion rot = engine::Quaternion::aboutZ(turn + c.turn);
            // A part that is off but riding is only moved; its home is left as it was.
            if (!ridesOff) {
                p.home = at;
                p.homeRot = rot;
            }
            engine::Transform& ct = steps[static_cast<std::size_t>(c.step)].part.get()->transform();
            ct.setLocalPosition(at);
            ct.setLocalRotation(rot);
        }
    }
}

// Each name on the bench under its part, wherever the screen puts the bench.
void FieldStrip::placeLabels() {
    engine::Camera* camera = host().mainCamera();
    if (!camera) return;
    const int w = host().screenWidth(), h = host().screenHeight();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::Text* l = steps[i].label.get();
        if (!l) continue;
        const bool shown = state_[i].off && !state_[i].glide;
        if (l->enabled() != shown) l->setEnabled(shown);
        if (!shown) continue;
        // The canvas is looked for on the topmost object above the label, and a label without one
        // there is not moved.
        const engine::Transform* root = &l->gameObject().transform();
        while (root->parent()) root = root->parent();
        auto* canvas = root->gameObject().getComponent<engine::Canvas>();
        if (!canvas) continue;
        const engine::CanvasLayout layout = engine::CanvasLayout::fit(*canvas, w, h);
        const engine::Vector3 screen = camera->worldToScreenPoint(steps[i].labelAt);
        const engine::Vector3 origin = root->position();
        // Screen pixels become canvas units: a point at pixel 500 with an offset of 100 and a
        // scale of 2 lies 200 units right of the canvas's origin.
        l->gameObject().transform().setPosition({origin.x + (screen.x - layout.offsetX) / layout.scale,
                                                 origin.y + (screen.y - layout.offsetY) / layout.scale,
                                                 l->gameObject().transform().position().z});
    }
}

void FieldStrip::watchCheck() {
    const Prebacaj& w = *weapon_;
    // Two stages: the action has to be worked first, then the trigger tried. The first mechanism
    // found decides what working it means, with the slide ahead of bolt, break action and lever.
    if (!racked) {
        if (const Repertir* r = slide_.get()) {
            if (r->isRevolver) racked = r->lockedTouch; // the hammer cocked
            else racked = r->RepOffSetX - r->transform().localPosition().x >= kRackShare * r->horizontalLimitSet;
        } else if (const BoltAction* b = w.boltAction.get(); b && w.isBolt) {
            racked = b->travel() >= kRackShare * b->stroke; // the bolt drawn back
        } else if (const BreakAction* k = w.breakAction.get()) {
            racked = k->stage() == BreakAction::Stage::Open; // the gun broken open
        } else if (const LeverAction* l = lever_.get()) {
            racked = l->share() >= kRackShare; // the lever thrown down
        }
        // Noted in each frame up to and including the one in which the action is worked, so
        // earlier pulls do not count. With 3 tries noted, the fourth ends the check.
        triesAtRack_ = w.triggerTries;
        return;
    }
    if (w.triggerTries != triesAtRack_) finishCheck();
}

void FieldStrip::finishCheck() {
    phase = Done;
    timing = false;
    doneFor_ = 0;
    engine::PreferenceStore& store = host().prefs();
    const std::string key = bestKey(gun);
    // The first time for a gun is its best, and an equal time does not replace the stored one.
    // Full seconds are compared while tenths are shown, so 83.38 s beats 83.42 s though both read
    // 1:23.4.
    const bool best = !store.hasKey(key) || seconds < store.getFloat(key);
    if (best) store.setFloat(key, seconds);
    say(checked + ": " + clock(seconds) + (best ? " (best)" : " (best " + clock(store.getFloat(key)) + ")"));
}

void FieldStrip::methods(engine::MethodVisitor& v) {
    v.method("ShowHideStrip", [this] { ShowHideStrip(); });
}

// state_ and carried_ are not listed, as start() builds both from the steps.
void FieldStrip::fields(engine::FieldVisitor& v) {
    v.field("steps", steps);
    v.field("standIns", standIns);
    v.field("view", view);
    v.field("words", words);
    v.field("line", line);
    v.field("timer", timer);
    v.field("checkLine", checkLine);
    v.field("cameraAt", cameraAt);
    v.field("cameraSize", cameraSize);
    v.field("gun", gun);
    v.field("takeApart", takeApart);
    v.field("putBack", putBack);
    v.field("check", check);
    v.field("checked", checked);
    v.field("phase", phase);
    v.field("next", next);
    v.field("seconds", seconds);
    v.field("timing", timing);
    v.field("racked", racked);
}

} // namespace game
