#include "game/weapon/XRay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "engine/core/MethodVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/LeverAction.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/ModeOfFire.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/rotateOk.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "XRay";

// About z, in degrees from -180 to 180.
float turnAboutZ(const engine::Quaternion& q) {
    float z = q.eulerAngles().z;
    return z > 180 ? z - 360 : z;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The colour with its opacity scaled by `k`: "#rrggbb" or "#rrggbbaa" in, "#rrggbbaa" out.
std::string fainter(const std::string& color, float k) {
    if (color.size() != 7 && color.size() != 9) return color;
    unsigned alpha = 255;
    if (color.size() == 9 && std::sscanf(color.c_str() + 7, "%2x", &alpha) != 1) return color;
    char out[3];
    std::snprintf(out, sizeof out, "%02x", static_cast<unsigned>(std::lround(alpha * std::clamp(k, 0.0f, 1.0f))) & 0xffu);
    return color.substr(0, 7) + out;
}

} // namespace

XRay::Key XRay::poseAt(const std::vector<Key>& path, float value) {
    if (path.empty()) return Key{};
    if (value <= path.front().value) return path.front();
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Key& a = path[i - 1];
        const Key& b = path[i];
        if (value > b.value) continue;
        const float span = b.value - a.value;
        const float t = span > 0 ? (value - a.value) / span : 1.0f;
        Key k;
        k.value = value;
        k.x = a.x + (b.x - a.x) * t;
        k.y = a.y + (b.y - a.y) * t;
        k.turn = a.turn + (b.turn - a.turn) * t;
        k.stretch = a.stretch + (b.stretch - a.stretch) * t;
        return k;
    }
    return path.back();
}

void XRay::start() {
    prebacaj_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    trigger_ = prebacaj_->gameObject().getComponent<rotateOk>();
    if (engine::GameObject* a = action.get()) {
        bolt_ = a->getComponent<BoltAction>();
        break_ = a->getComponent<BreakAction>();
        lever_ = a->getComponent<LeverAction>();
        if (!hasAction())
            contentError("XRay of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) + ": action " + a->path() +
                         " has no BoltAction, BreakAction or LeverAction; give the bolt, the barrels or the lever");
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& p = parts[i];
        engine::GameObject& o = requireField(p.object, "parts[" + std::to_string(i) + "].object", gameObject(), kBehaviour);
        if (p.drive == XRayDrive::Turn && !p.of)
            requireField(p.of, "parts[" + std::to_string(i) + "].of", gameObject(), kBehaviour);
        const bool ofAction = p.drive == XRayDrive::Lift || p.drive == XRayDrive::Open || p.drive == XRayDrive::Cock ||
                              p.drive == XRayDrive::Eject;
        if (ofAction && !hasAction())
            contentError("XRay of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) + ": parts[" +
                         std::to_string(i) + "].drive follows a bolt, break or lever action, and action is not set");
        if (p.barrel < 0 || p.barrel > 1)
            contentError("XRay of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) + ": parts[" +
                         std::to_string(i) + "].barrel is " + std::to_string(p.barrel) + "; give 0 (the upper) or 1 (the lower)");
        if (p.range == 0) contentError("XRay of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) +
                                       ": parts[" + std::to_string(i) + "].range is 0; give the part's travel or turn");
        p.rest = o.transform().localPosition();
        p.restTurn = turnAboutZ(o.transform().localRotation());
        p.restScale = o.transform().localScale();
        if (engine::Transform* t = p.of.get()) {
            p.ofRest = t->localPosition();
            p.ofRestTurn = turnAboutZ(t->localRotation());
        }
    }
    if (!(cocksAt > 0 && cocksAt <= 1))
        contentError("XRay of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) + ": cocksAt is " +
                     std::to_string(cocksAt) + "; give the share of the stroke that cocks the hammer, above 0 and at most 1");
    if (engine::Transform* m = moving.get()) movingRest_ = m->localPosition();
    if (engine::Transform* m = worked.get()) workedRest_ = m->localPosition();
    looks_.clear();
    for (const Outer& o : outer)
        if (engine::GameObject* g = o.object.get())
            for (engine::Renderer* r : g->getComponents<engine::Renderer>())
                looks_.push_back({r, r->color(), o.alpha < 0 ? outerAlpha : o.alpha});
    shown = host().prefs().getInt(kPrefKey, 0) == 1;
    if (engine::Toggle* t = toggle.get()) {
        t->setIsOnWithoutNotify(shown);
        t->onValueChanged.push_back([self = engine::Ref<XRay>(this)](bool) {
            if (XRay* x = self.get()) x->SetOptionXRay();
        });
    }
    show(shown);
    advance(0);
}

void XRay::update() {
    if (host().input().getKeyDown(kKey)) ToggleXRay();
}

void XRay::SetOptionXRay() {
    if (engine::Toggle* t = toggle.get()) {
        if (t->isOn() == shown) return;
        shown = t->isOn();
    }
    host().prefs().setInt(kPrefKey, shown ? 1 : 0);
    show(shown);
    advance(0);
}

void XRay::ToggleXRay() {
    shown = !shown;
    host().prefs().setInt(kPrefKey, shown ? 1 : 0);
    if (engine::Toggle* t = toggle.get()) t->setIsOnWithoutNotify(shown);
    show(shown);
    advance(0);
}

void XRay::show(bool on) {
    if (on) resync();
    for (Part& p : parts)
        if (engine::GameObject* o = p.object.get()) o->setActive(on);
    // The outer parts' own colours are kept once, as they were before the view drew them faint.
    if (on == applied_) return;
    applied_ = on;
    for (Look& l : looks_)
        if (engine::Renderer* r = l.renderer.get()) {
            if (on) {
                l.color = r->color();
                r->setColor(fainter(l.color, l.alpha));
            } else if (r->color() == fainter(l.color, l.alpha)) {
                r->setColor(l.color);
            }
        }
}

void XRay::resync() {
    const Prebacaj* w = prebacaj_.get();
    if (!w) return;
    travel_ = lastTravel_ = actionTravel();
    opening_ = afterShot_ = struck_ = disconnected = false;
    cocked = true; // at rest, the hammer on the sear
    chambered_ = w->readyToFire && w->countt > 0;
    lastCount_ = w->countt;
    lastMagOut_ = w->magOut;
    lastFired_ = w->isFired;
}

float XRay::travelOf(const engine::Transform* t, engine::Vector3 rest, float range) const {
    if (!t || range == 0) return 0;
    return clamp01((rest.x - t->localPosition().x) / range);
}

float XRay::actionTravel() const {
    return std::max(travelOf(moving.get(), movingRest_, stroke), travelOf(worked.get(), workedRest_, workedStroke));
}

float XRay::turnOf(const Part& p) const {
    const engine::Transform* t = p.of.get();
    if (!t) return 0;
    float d = turnAboutZ(t->localRotation()) - p.ofRestTurn;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return clamp01(d / p.range);
}

float XRay::triggerPull() const {
    const rotateOk* r = trigger_.get();
    if (!r || r->animationValue == 0) return 0;
    const engine::Transform& t = r->transform();
    if (!r->isRotateType) return clamp01((r->EndPos.x - t.localPosition().x) / r->animationValue);
    const float d = std::min(1.0f, std::fabs(t.rotation().dot(r->rotateFrom)));
    return clamp01(2 * std::acos(d) * 180 / std::numbers::pi_v<float> / std::fabs(r->animationValue));
}

float XRay::actionLift() const {
    const BoltAction* b = bolt_.get();
    return b && b->lift > 0 ? clamp01(b->angle() / b->lift) : 0;
}

float XRay::actionOpen() const {
    if (const BoltAction* b = bolt_.get()) return b->stroke > 0 ? clamp01(b->travel() / b->stroke) : 0;
    if (const BreakAction* b = break_.get()) return b->openAngle != 0 ? clamp01(b->angle() / b->openAngle) : 0;
    if (const LeverAction* l = lever_.get()) return clamp01(l->share());
    return 0;
}

float XRay::actionCock(int barrel) const {
    if (const BoltAction* b = bolt_.get()) return b->cocked() ? 1.0f : actionLift(); // the cam at the bolt's rear
    if (const BreakAction* b = break_.get()) {
        if (barrel >= static_cast<int>(b->chambers.size())) return 0;
        const BreakAction::Chamber& c = b->chambers[static_cast<std::size_t>(barrel)];
        // Opening counts a fallen lock cocked at once; its rod takes it back as the barrels drop.
        if (!c.cocked) return 0;
        return c.tripped && b->stage() == BreakAction::Stage::Opening ? actionOpen() : 1.0f;
    }
    if (const LeverAction* l = lever_.get()) return l->hammerCocked > 0 ? clamp01(l->hammerAngle() / l->hammerCocked) : 0;
    return 0;
}

float XRay::actionEject(int barrel) const {
    const BreakAction* b = break_.get();
    if (!b || barrel >= static_cast<int>(b->chambers.size())) return 0;
    const BreakAction::Chamber& c = b->chambers[static_cast<std::size_t>(barrel)];
    const float open = actionOpen();
    // The ejector throws at full opening and stays out until the gun shuts: its hull is gone.
    const bool throws = b->stage() == BreakAction::Stage::Opening ? c.tripped : thrown_[barrel];
    return throws ? open : open / 2;
}

int XRay::actionRounds() const {
    const Prebacaj* w = prebacaj_.get();
    if (const BoltAction* b = bolt_.get()) return b->magazine();
    if (const LeverAction* l = lever_.get(); l && w)
        return std::max(0, w->countt - (l->chamber() != LeverAction::Chamber::Empty ? 1 : 0) - (l->roundOnCarrier() ? 1 : 0));
    return 0;
}

int XRay::actionChamber(int barrel) const {
    if (const BoltAction* b = bolt_.get()) return static_cast<int>(b->chamber());
    if (const BreakAction* b = break_.get())
        return barrel < static_cast<int>(b->chambers.size()) ? static_cast<int>(b->chambers[static_cast<std::size_t>(barrel)].shell) : 0;
    if (const LeverAction* l = lever_.get()) return static_cast<int>(l->chamber());
    return 0;
}

void XRay::advance(float) {
    const Prebacaj* w = prebacaj_.get();
    // Off, it costs the frame nothing; turned on, it takes the mechanism up as the gun stands.
    if (!w || !shown) return;
    travel_ = actionTravel();
    if (travel_ > lastTravel_ + 1e-4f) opening_ = true;
    else if (travel_ < lastTravel_ - 1e-4f) opening_ = false;
    // A shot: a round spent; the pump's fired shell stays counted until it is pumped out, so
    // there it is the gun turning fired.
    const bool shot = w->isSemiShotgun ? w->isFired && !lastFired_ : w->countt == lastCount_ - 1 && w->magOut == lastMagOut_;
    const float pull = triggerPull();
    // The frame of a shot shows the hammer down on the firing pin, whatever the stroke that
    // follows it has done by then; the carrier then rolls it back onto the sear.
    struck_ = shot;
    if (shot) {
        cocked = false;
        afterShot_ = true;
    }
    if (travel_ >= cocksAt) {
        // Recocked under a held trigger on single shot: the disconnector keeps it until let go.
        if (!cocked && pull > 0.5f && w->modeOfFire != ModeOfFire::Automatic) disconnected = true;
        cocked = true;
    }
    if (pull < 0.3f) disconnected = false;
    if (cocked && !disconnected && !shot && pull >= 0.9f && travel_ < 0.05f && w->modeOfFire != ModeOfFire::Safe)
        cocked = false; // a pull on an empty chamber: the hammer falls all the same
    // The fired case rides back with the breech face and is thrown out at the end of the stroke;
    // it is gone once the breech closes again (a pump's stays in the chamber until it is worked).
    if (afterShot_ && !shot && travel_ < lastTravel_ - 1e-4f) afterShot_ = false;
    // The round stays drawn in the chamber until a shot fires it or the action is opened on it,
    // though the weapon may stop counting it ready a moment before (a pistol's hammer falling).
    if (shot) chambered_ = false;
    else if (w->readyToFire && w->countt > 0) chambered_ = true;
    else if (travel_ > 0.05f) chambered_ = false;
    lastTravel_ = travel_;
    lastCount_ = w->countt;
    lastMagOut_ = w->magOut;
    lastFired_ = w->isFired;

    const bool loaded = chambered_ && !w->isFired;
    const int inFeed = hasAction() ? actionRounds() : std::max(0, w->countt - (loaded ? 1 : 0));
    const bool toFeed = w->countt > 0 && !w->magOut;
    bool feeding = !hasAction() && !afterShot_ && travel_ >= 0.02f && !opening_ && toFeed;
    // The bolt drawn back past the magazine's top round: the follower lifts it into the action,
    // where the bolt's own round shows it.
    if (const BoltAction* b = bolt_.get())
        feeding = b->chamber() == BoltAction::Chamber::Empty && b->travel() > b->exposeAt && b->magazine() > 0;
    const int stack = inFeed - (feeding ? 1 : 0);
    // The ejectors that kicked at full opening stay out until the gun shuts or a shell goes in.
    if (const BreakAction* b = break_.get())
        for (std::size_t i = 0; i < 2 && i < b->chambers.size(); ++i) {
            const BreakAction::Chamber& c = b->chambers[i];
            if (b->stage() == BreakAction::Stage::Opening) thrown_[i] = c.tripped;
            else if (b->stage() == BreakAction::Stage::Closed || c.shell != BreakAction::Shell::Empty) thrown_[i] = false;
        }
    const bool shut = actionOpen() <= 0;
    for (Part& p : parts) {
        engine::GameObject* o = p.object.get();
        if (!o) continue;
        bool visible = true;
        switch (p.drive) {
        case XRayDrive::Trigger: p.value = pull; break;
        case XRayDrive::Travel: p.value = p.of ? travelOf(p.of.get(), p.ofRest, p.range) : travel_; break;
        case XRayDrive::Turn: p.value = turnOf(p); break;
        case XRayDrive::Hammer: p.value = struck_ ? 0.0f : cocked ? 1.0f : clamp01(travel_ / cocksAt); break;
        case XRayDrive::Rounds: p.value = w->Count > 0 ? clamp01(static_cast<float>(inFeed) / w->Count) : 0; break;
        case XRayDrive::Chamber:
            if (hasAction()) {
                // Once the action opens, the action's own round shows where it rides.
                p.value = 1;
                visible = shut && actionChamber(p.barrel) == 1;
                break;
            }
            p.value = 1 - travel_;
            visible = !afterShot_ && (travel_ < 0.02f ? loaded : feeding);
            break;
        case XRayDrive::Case:
            if (hasAction()) {
                p.value = 0;
                visible = shut && actionChamber(p.barrel) == 2;
                break;
            }
            p.value = travel_;
            visible = afterShot_;
            break;
        case XRayDrive::Lift: p.value = actionLift(); break;
        case XRayDrive::Open: p.value = actionOpen(); break;
        case XRayDrive::Cock: p.value = actionCock(p.barrel); break;
        case XRayDrive::Eject: p.value = actionEject(p.barrel); break;
        }
        if (p.atLeast > 0) visible = visible && stack >= p.atLeast;
        if (o->activeSelf() != visible) o->setActive(visible);
        const Key k = poseAt(p.path, p.value);
        engine::Transform& t = o->transform();
        t.setLocalPosition({p.rest.x + k.x, p.rest.y + k.y, p.rest.z});
        t.setLocalRotation(engine::Quaternion::aboutZ(p.restTurn + k.turn));
        t.setLocalScale({p.restScale.x * k.stretch, p.restScale.y, p.restScale.z});
    }
}

void XRay::methods(engine::MethodVisitor& v) {
    v.method("SetOptionXRay", [this] { SetOptionXRay(); });
    v.method("ToggleXRay", [this] { ToggleXRay(); });
}

void XRay::fields(engine::FieldVisitor& v) {
    v.field("parts", parts);
    v.field("outer", outer);
    v.field("outerAlpha", outerAlpha);
    v.field("moving", moving);
    v.field("stroke", stroke);
    v.field("worked", worked);
    v.field("workedStroke", workedStroke);
    v.field("cocksAt", cocksAt);
    v.field("action", action);
    v.field("toggle", toggle);
    v.field("shown", shown);
    v.field("cocked", cocked);
    v.field("disconnected", disconnected);
}

} // namespace game
