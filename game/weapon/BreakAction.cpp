/*
 * Runs a break-open gun as a state machine: the barrels are Closed, Opening, Open, Held by a
 * finger or Closing, and update() moves the angle, lever and shells to match. Each chamber has its
 * own shell and lock. pull() drops one lock at a time, Open() cocks them all and marks those that
 * had fallen, and eject() throws the marked shells once the barrels are fully down. A player loads
 * at full opening, one shell at a time, and fires with the gun shut. start() must come first: it
 * finds the weapon controller, whose countt is updated here, and records the seated positions.
 */
#include "game/weapon/BreakAction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "BreakAction";
// A finger that moves less than this (world units) between press and release has tapped.
constexpr float kTapSlop = 0.15f;
// How far behind its breech a shell starts as it is pushed in (world units).
constexpr float kLoadTravel = 0.9f;

// Calls setActive only on a change, because showShells() runs on every frame in which the barrels
// move. A null object is ignored.
void setShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
} // namespace

void BreakAction::Chamber::fields(engine::FieldVisitor& v) {
    v.field("breech", breech);
    v.field("ejected", ejected);
    v.field("muzzle", muzzle);
    v.field("shell", shell);
    // The lock's state, while tripped marks a shell to be thrown at the next full opening.
    v.field("cocked", cocked);
    v.field("tripped", tripped);
}

void BreakAction::start() {
    weapon_ = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    // The clamp of firstBarrel and the index arithmetic modulo chambers.size() need at least one
    // chamber.
    if (chambers.empty()) contentError("BreakAction of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) +
                                       " has no chambers; give it its barrels' chambers in the scene file");
    seated_.clear();
    for (Chamber& c : chambers) {
        engine::GameObject& breech = requireField(c.breech, "chambers.breech", gameObject(), kBehaviour);
        for (const char* child : {"shell", "hull"})
            if (!breech.findChild(child))
                contentError("the breech " + breech.path() + " in scene " + activeSceneName(breech) + " has no child \"" + child +
                             "\", needed by BreakAction to show its shell; add it to the scene file");
        // Kept in the order of chambers, so seated_[i] belongs to chambers[i]. The hull is placed
        // from the same position.
        seated_.push_back(breech.findChild("shell")->transform().localPosition());
    }
    firstBarrel = std::clamp(firstBarrel, 0, static_cast<int>(chambers.size()) - 1);
    // The scale from the scene; setLever() starts from it each time, so repeated swings do not add
    // up.
    if (engine::GameObject* l = lever.get()) leverScale_ = l->transform().localScale();
    stage_ = Stage::Closed;
    setAngle(0);
    showShells();
    showSelector();
}

// Puts in at most one shell a chamber, ignores any beyond that and leaves the weapon's count
// alone. With two chambers, firstBarrel 1 and one shell, chamber 1 gets it and chamber 0 stays
// empty.
void BreakAction::loadAtStart(int shells) {
    for (Chamber& c : chambers) {
        c.shell = Shell::Empty;
        c.cocked = true;
    }
    // In the order a pull fires them, so that one shell is the first to go.
    for (std::size_t n = 0; n < chambers.size() && shells > 0; ++n, --shells) {
        const std::size_t i = (static_cast<std::size_t>(firstBarrel) + n) % chambers.size();
        chambers[i].shell = Shell::Live;
    }
    showShells();
}

int BreakAction::liveShells() const {
    return static_cast<int>(std::count_if(chambers.begin(), chambers.end(), [](const Chamber& c) { return c.shell == Shell::Live; }));
}

// --- what a player does

void BreakAction::Open() {
    if (stage_ != Stage::Closed || weapon_->isOptions) return;
    // The cocking rods cock both locks as the barrels drop; a lock that had fallen trips its
    // ejector, so that chamber's shell (a fired hull, or a dud) is thrown out at full opening.
    for (Chamber& c : chambers) {
        // Must be read before cocked is set on the next line, or no ejector would trip.
        c.tripped = !c.cocked;
        c.cocked = true;
    }
    weapon_->malfunction.now = MalfunctionKind::None;
    stage_ = Stage::Opening;
    from_ = angle_;
    clock_ = -leverTime; // the lever swings over first
    if (auto* s = leverSound.get()) s->play();
}

void BreakAction::Close() {
    if (stage_ != Stage::Open && stage_ != Stage::Held) return;
    stage_ = Stage::Closing;
    // Either full opening or the angle at which a drag let go; closing takes closeTime from both.
    from_ = angle_;
    clock_ = 0;
    // Ends a load still under way: with loading_ cleared, showShells() places that shell along
    // with the others.
    loading_ = -1;
    showShells();
}

// Refuses unless the barrels are fully open, no other shell is sliding in and the chamber exists
// and is empty. The reload in update() goes by the result to find a chamber that can take a shell.
bool BreakAction::LoadChamber(int chamber) {
    if (stage_ != Stage::Open || loading_ >= 0 || chamber < 0 || chamber >= static_cast<int>(chambers.size())) return false;
    Chamber& c = chambers[static_cast<std::size_t>(chamber)];
    if (c.shell != Shell::Empty) return false;
    c.shell = Shell::Live;
    // A chamber that was already empty at the opening keeps its mark, since eject() skips it.
    // Without this, the new shell would be thrown when the barrels next fell open.
    c.tripped = false;
    loading_ = chamber;
    loadClock_ = 0;
    if (auto* s = loadSound.get()) s->play();
    weapon_->countt = std::min(weapon_->countt + 1, weapon_->Count);
    showCount();
    showShells();
    return true;
}

// Only starts the reload; update() loads the chambers once the stage is Open. If the barrels are
// open already, Open() returns at once and they are left open at the end.
void BreakAction::Reload() {
    if (reloading_ || weapon_->isOptions || (stage_ != Stage::Closed && stage_ != Stage::Open)) return;
    reloading_ = true;
    closeAfterReload_ = stage_ == Stage::Closed;
    Open();
}

void BreakAction::SwitchBarrel() {
    if (weapon_->isOptions || chambers.size() < 2) return;
    firstBarrel = 1 - firstBarrel;
    if (auto* s = selectorSound.get()) s->play();
    showSelector();
}

// Predicts the next pull without changing anything: it looks at the first chamber whose lock is
// still cocked, in the order pull() uses. A misfire is not foreseen, as pull() is told of that by
// its argument.
bool BreakAction::nextFires() const {
    if (stage_ != Stage::Closed) return false;
    for (std::size_t n = 0; n < chambers.size(); ++n) {
        const Chamber& c = chambers[(static_cast<std::size_t>(firstBarrel) + n) % chambers.size()];
        if (c.cocked) return c.shell == Shell::Live;
    }
    return false;
}

BreakAction::Pull BreakAction::pull(bool dud) {
    if (stage_ != Stage::Closed) return Pull::Nothing; // the locks are blocked while the gun is open
    // The selective trigger's sear is set on the first barrel; once its lock has fallen, the
    // next pull goes to the other.
    for (std::size_t n = 0; n < chambers.size(); ++n) {
        Chamber& c = chambers[(static_cast<std::size_t>(firstBarrel) + n) % chambers.size()];
        if (!c.cocked) continue;
        c.cocked = false;
        // The click uses up the pull. With chamber 0 empty, chamber 1 live and both cocked,
        // firstBarrel 0 gives a click first and the shot on the second pull. A dud stays Live, so
        // eject() can take it off the count.
        if (c.shell != Shell::Live || dud) return Pull::Click;
        c.shell = Shell::Fired;
        // Flash and smoke are shared by the barrels, so they move to the muzzle that fired.
        if (engine::Transform* f = flash.get()) f->setLocalPosition(c.muzzle);
        if (engine::Transform* s = smoke.get()) s->setLocalPosition(c.muzzle);
        return Pull::Fire;
    }
    return Pull::Nothing;
}

// --- every frame

engine::Vector3 BreakAction::pointerWorld() const {
    engine::SceneHost& e = host();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return {};
    const engine::Vector3 p = e.input().mousePosition();
    return camera->screenToWorldPoint({p.x, p.y, 10});
}

int BreakAction::chamberAt(engine::Vector3 world) const {
    int best = -1;
    // Starting at breechReach makes a press that far or farther from each breech return -1.
    float nearest = breechReach;
    for (std::size_t i = 0; i < chambers.size(); ++i) {
        const engine::GameObject* b = chambers[i].breech.get();
        if (!b) continue;
        const engine::Vector3 at = b->transform().position();
        const float d = std::hypot(world.x - at.x, world.y - at.y);
        // The nearer breech in height takes a press between them.
        if (d < nearest) {
            nearest = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void BreakAction::update() {
    engine::SceneHost& e = host();
    engine::Input& input = e.input();
    const float dt = e.time().deltaTime;
    Prebacaj& w = *weapon_;

    switch (stage_) {
    case Stage::Closed:
    case Stage::Open: break;
    case Stage::Opening: {
        const bool leverWasOver = clock_ >= 0;
        clock_ += dt;
        if (clock_ < 0) {
            // The clock is negative while the lever swings. With a leverTime of 0.2 and the clock
            // at -0.05, the lever is 0.75 of the way over.
            setLever(1 + clock_ / leverTime);
            break;
        }
        setLever(1);
        // Sounds once, as the clock passes zero, and only from shut. Barrels falling back after a
        // drag start with the clock at 0 and make no opening sound.
        if (!leverWasOver && from_ == 0)
            if (auto* s = openSound.get()) s->play();
        // The barrels fall under their weight: the angle grows with the square of the time, over
        // the share of the way still to go.
        const float way = openAngle == 0 ? 1 : std::clamp((openAngle - from_) / openAngle, 0.0f, 1.0f);
        // From half way, way is 0.5 and the fall takes about 0.71 of openTime. The floor avoids
        // dividing by zero when the barrels are already fully down.
        const float time = std::max(openTime * std::sqrt(way), 1e-4f);
        const float s = std::min(1.0f, clock_ / time);
        setAngle(from_ + (openAngle - from_) * s * s);
        showShells();
        if (s >= 1) {
            stage_ = Stage::Open;
            eject();
        }
        break;
    }
    case Stage::Held: {
        const engine::Vector3 p = pointerWorld();
        // Stays set once the finger has gone beyond the slop, so coming back to the start does not
        // turn a drag into a tap.
        if (std::hypot(p.x - pressedAt_.x, p.y - pressedAt_.y) > kTapSlop) moved_ = true;
        // The options being opened counts as letting go.
        if (input.getMouseButton(0) && !w.isOptions) {
            if (moved_) {
                // With a dragSpan of 2, a finger 0.5 above the press gives 0.25, leaving three
                // quarters of openAngle. Below the press the barrels stay fully open.
                const float up = std::clamp((p.y - pressedAt_.y) / dragSpan, 0.0f, 1.0f);
                setAngle(openAngle * (1 - up));
                showShells();
            }
            break;
        }
        // Let go: a tap loads the chamber it was on; lifted past half way the barrels snap shut,
        // short of it they fall open again.
        if (!moved_) {
            // The stage must be Open before LoadChamber(), which refuses in Held.
            stage_ = Stage::Open;
            setAngle(openAngle);
            showShells();
            if (pressedChamber_ >= 0) LoadChamber(pressedChamber_);
        } else if (std::abs(angle_) <= std::abs(openAngle) / 2) {
            Close();
        } else {
            // Falls from the present angle; a clock of 0 skips the lever's swing.
            stage_ = Stage::Opening;
            from_ = angle_;
            clock_ = 0;
        }
        break;
    }
    case Stage::Closing: {
        clock_ += dt;
        const float s = std::min(1.0f, clock_ / closeTime);
        setAngle(from_ * (1 - s));
        showShells();
        if (s >= 1) locked();
        break;
    }
    }

    if (loading_ >= 0) {
        loadClock_ += dt;
        const float c = std::min(1.0f, loadClock_ / loadTime);
        if (engine::GameObject* b = chambers[static_cast<std::size_t>(loading_)].breech.get()) {
            engine::Vector3 at = seated_[static_cast<std::size_t>(loading_)];
            // Slides from kLoadTravel behind the raised position up to it. At c = 1 only lift is
            // left, which is where showShells() puts a shell at full opening.
            at.x -= lift + kLoadTravel * (1 - c);
            b->findChild("shell")->transform().setLocalPosition(at);
        }
        if (c >= 1) loading_ = -1;
    }

    // Loads one chamber, then waits for its slide to end before trying the next, starting from the
    // first barrel. Live shells are kept: with no chamber empty, the gun opened by Reload() just
    // shuts again.
    if (reloading_ && stage_ == Stage::Open && loading_ < 0) {
        bool loaded = false;
        for (std::size_t n = 0; n < chambers.size() && !loaded; ++n)
            loaded = LoadChamber(static_cast<int>((static_cast<std::size_t>(firstBarrel) + n) % chambers.size()));
        if (!loaded) {
            reloading_ = false;
            if (closeAfterReload_) Close();
        }
    }

    // A press starts what it starts from the next frame on, so that this frame's other readers of
    // the press (the first-time hints) still find the part where the finger went down.
    if (!w.isOptions && input.getMouseButtonDown(0)) {
        engine::RaycastHit hit;
        if (raycastUnderPointer(*this, 1000.0f, hit)) {
            const engine::GameObject* on = &hit.transform().gameObject();
            if (on == lever.get()) Open();
            else if (on == selectorMark.get()) SwitchBarrel();
            else if (on == &gameObject() && stage_ == Stage::Open && !reloading_) {
                stage_ = Stage::Held;
                pressedAt_ = pointerWorld();
                pressedChamber_ = chamberAt(pressedAt_);
                moved_ = false;
            }
        }
    }
}

// Runs each time the barrels reach full opening, also after a drag that was let go early. Shells
// whose locks had not fallen stay in, and the cleared mark keeps a chamber from being thrown
// twice.
void BreakAction::eject() {
    bool thrown = false;
    for (Chamber& c : chambers) {
        if (!c.tripped || c.shell == Shell::Empty) continue;
        // A dud goes too: its lock fell on it.
        if (c.shell == Shell::Live) weapon_->countt = std::max(0, weapon_->countt - 1);
        c.shell = Shell::Empty;
        c.tripped = false;
        if (engine::ParticleSystem* p = c.ejected.get()) {
            // A slider value of 2 plays the particles at half speed; values of 1 or less leave the
            // speed at 1.
            p->simulationSpeed = 1 / std::max(weapon_->sliderValue(), 1.0f);
            p->play();
        }
        thrown = true;
    }
    if (thrown)
        if (auto* s = ejectSound.get()) s->play();
    showCount();
    showShells();
}

void BreakAction::locked() {
    // Set before showShells(), which hides every shell and hull when the stage is Closed.
    stage_ = Stage::Closed;
    setAngle(0);
    setLever(0);
    if (auto* s = closeSound.get()) s->play();
    showShells();
}

void BreakAction::setAngle(float degrees) {
    angle_ = degrees;
    transform().setLocalRotation(engine::Quaternion::aboutZ(degrees));
}

void BreakAction::setLever(float swung) {
    engine::GameObject* l = lever.get();
    if (!l) return;
    engine::Vector3 s = leverScale_;
    // Narrows the lever to suggest its swing: 0 keeps the full width and 1 leaves leverSwing of
    // it. With a leverSwing of 0.6, half way over gives 0.8.
    s.x *= 1 - (1 - leverSwing) * std::clamp(swung, 0.0f, 1.0f);
    l->transform().setLocalScale(s);
}

void BreakAction::showShells() {
    // The share of the opening from 0 to 1, the same whether openAngle is positive or negative.
    const float open = openAngle == 0 ? 0 : std::clamp(angle_ / openAngle, 0.0f, 1.0f);
    for (std::size_t i = 0; i < chambers.size(); ++i) {
        engine::GameObject* b = chambers[i].breech.get();
        if (!b) continue;
        engine::GameObject* live = b->findChild("shell");
        engine::GameObject* hull = b->findChild("hull");
        // Shut, the shells are out of sight in their chambers.
        const bool seen = stage_ != Stage::Closed;
        setShown(live, seen && chambers[i].shell == Shell::Live);
        setShown(hull, seen && chambers[i].shell == Shell::Fired);
        // update() places the shell that is sliding in; setting it here would make it jump to its
        // seat.
        if (static_cast<int>(i) == loading_) continue;
        // The extractors lift the shells with the opening.
        engine::Vector3 at = seated_[i];
        at.x -= lift * open;
        for (engine::GameObject* o : {live, hull})
            if (o) o->transform().setLocalPosition(at);
    }
}

void BreakAction::showCount() {
    if (engine::Text* t = weapon_->text.get()) t->setText(std::to_string(weapon_->countt));
}

void BreakAction::showSelector() {
    engine::GameObject* mark = selectorMark.get();
    if (!mark) return;
    engine::Vector3 s = mark->transform().localScale();
    // The mark is flipped upside down for the second barrel. Taking the absolute value first makes
    // the result depend on firstBarrel alone, however often this runs.
    s.y = std::abs(s.y) * (firstBarrel == 0 ? 1.0f : -1.0f);
    mark->transform().setLocalScale(s);
}

// --- scene data

void BreakAction::methods(engine::MethodVisitor& v) {
    v.method("Open", [this] { Open(); });
    v.method("Close", [this] { Close(); });
    v.method("Reload", [this] { Reload(); });
    v.method("SwitchBarrel", [this] { SwitchBarrel(); });
    v.method("LoadChamber", [this](int chamber) { LoadChamber(chamber); });
}

void BreakAction::fields(engine::FieldVisitor& v) {
    v.field("chambers", chambers);
    v.field("openAngle", openAngle);
    v.field("openTime", openTime);
    v.field("closeTime", closeTime);
    v.field("leverTime", leverTime);
    v.field("leverSwing", leverSwing);
    v.field("dragSpan", dragSpan);
    v.field("lift", lift);
    v.field("loadTime", loadTime);
    v.field("breechReach", breechReach);
    v.field("lever", lever);
    v.field("selectorMark", selectorMark);
    v.field("flash", flash);
    v.field("smoke", smoke);
    v.field("leverSound", leverSound);
    v.field("openSound", openSound);
    v.field("ejectSound", ejectSound);
    v.field("closeSound", closeSound);
    v.field("loadSound", loadSound);
    v.field("selectorSound", selectorSound);
    v.field("firstBarrel", firstBarrel);
    v.field("stage", stage_);
    v.field("angle", angle_);
}

} // namespace game
