// Prebacaj's malfunctions: the draw at each shot, what each one does to the action, the trigger
// and the rack, and the drills that clear them (tap-rack; magazine out, rack, magazine in, rack).
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {

constexpr std::string_view kMalfunctionsKey = "malfunctions";
// How far a case caught in the port or two rounds at the chamber leave the action open: this
// share of the moving part's recoil stroke.
constexpr float kHeldOpen = 0.3f;

bool holdsActionOpen(MalfunctionKind k) { return k == MalfunctionKind::Stovepipe || k == MalfunctionKind::DoubleFeed; }

void setShown(const engine::Ref<engine::GameObject>& part, bool on) {
    if (engine::GameObject* o = part.get(); o && o->activeSelf() != on) o->setActive(on);
}

} // namespace

bool Prebacaj::canHave(MalfunctionKind kind) const {
    if (kind == MalfunctionKind::None) return false;
    if (kind == MalfunctionKind::Dud) return true;
    // Only a gun fed from a magazine can fail to feed, catch a case or feed two rounds at once.
    return !isRevolver && !isShotgun && !isSemiShotgun && !isBreak && !isBolt;
}

MalfunctionKind Prebacaj::drawMalfunction() {
    if (MalfunctionDice::draw(malfunctionDice) >= static_cast<double>(malfunction.chance)) return MalfunctionKind::None;
    if (!canHave(MalfunctionKind::Feed)) return MalfunctionKind::Dud;
    // The four a magazine-fed gun can have, equally likely.
    const int pick = std::min(3, static_cast<int>(MalfunctionDice::draw(malfunctionDice) * 4));
    return static_cast<MalfunctionKind>(pick + 1);
}

void Prebacaj::ForceMalfunction(std::string name) {
    const std::optional<MalfunctionKind> kind = malfunctionNamed(name);
    if (!kind) throw std::invalid_argument("no malfunction named " + name + "; there are feed, stovepipe, doublefeed and dud");
    if (!canHave(*kind))
        throw std::invalid_argument("the " + activeSceneName(gameObject()) + " cannot have a " + name +
                                    " (it is not fed from a magazine); it can have a dud");
    malfunction.next = *kind;
}

// `roundsLeft`: what the weapon holds once this shot is gone. A failure to feed, a stovepipe and
// a double feed need rounds in the magazine to feed (two for a double feed); a forced one waits
// for a shot that has them.
MalfunctionKind Prebacaj::takeMalfunction(int roundsLeft) {
    auto possible = [&](MalfunctionKind k) {
        if (!canHave(k)) return false;
        if (k == MalfunctionKind::Dud) return true;
        return !magOut && roundsLeft >= (k == MalfunctionKind::DoubleFeed ? 2 : 1);
    };
    if (malfunction.next != MalfunctionKind::None) {
        if (!possible(malfunction.next)) return MalfunctionKind::None;
        return std::exchange(malfunction.next, MalfunctionKind::None);
    }
    if (!malfunction.enabled || malfunction.chance <= 0) return MalfunctionKind::None;
    const MalfunctionKind drawn = drawMalfunction();
    return possible(drawn) ? drawn : MalfunctionKind::None;
}

// A pull while the gun is in a malfunction: a click on an empty chamber or a dud, nothing while a
// case or two rounds hold the action open. The revolver's next pull just turns to the next chamber.
bool Prebacaj::malfunctionPull() {
    if (isRevolver || isOptions || malfunction.now == MalfunctionKind::None) return false;
    CanFire = false;
    if (!holdsActionOpen(malfunction.now)) notLoadedSound->play();
    return true;
}

void Prebacaj::dudClick() {
    malfunction.now = MalfunctionKind::Dud;
    notLoadedSound->play();
    CanFire = false;
    counter = 0;
}

void Prebacaj::malfunctionAtBackStroke(MalfunctionKind kind) {
    Repertir* r = repertir.get();
    if (engine::Renderer* head = zrnoRenderer_.get()) head->setEnabled(true);
    // Nothing is chambered: the rack that clears it feeds the next round without throwing one out.
    readyToFire = false;
    if (engine::GameObject* b = bullet.get()) b->setActive(false);
    if (r) {
        r->PrviReload = false;
        r->firstTimeRep = true;
    }
    ejectShell->simulationSpeed = 1 / sliderValue();
    // A stovepipe's case stays in the port; the others' goes out as usual.
    if (kind != MalfunctionKind::Stovepipe) ejectShell->play();
    // Two rounds jammed at the chamber feed nothing until they are cleared with the magazine out.
    if (kind == MalfunctionKind::DoubleFeed && r) r->outMagazin = true;
    if (holdsActionOpen(kind))
        if (auto* s = jamSound_.get()) s->play();
    malfunction.now = kind;
    showMalfunction();
}

void Prebacaj::showMalfunction() {
    setShown(malfunction.stovepipeCase, malfunction.now == MalfunctionKind::Stovepipe);
    setShown(malfunction.doubleFeedRounds, malfunction.now == MalfunctionKind::DoubleFeed);
}

engine::Vector3 Prebacaj::actionHeldOpen() const {
    engine::Vector3 at = EndPos;
    at.x += (startPosRep.x - EndPos.x) * kHeldOpen;
    return at;
}

// A pistol's slide is the part the hand racks: let go while two rounds still jam the chamber, it
// runs forward onto them and stops there, not home.
void Prebacaj::holdActionOpen() {
    if (!holdsActionOpen(malfunction.now) || !isPistol || isOptions) return;
    engine::Transform* moving = MovableRep.get();
    Repertir* r = repertir.get();
    if (!moving || !r || r->isTouching) return;
    if (moving->localPosition().x == EndPos.x) moving->setLocalPosition(actionHeldOpen());
}

bool Prebacaj::actionCycled() {
    const MalfunctionKind was = malfunction.now;
    switch (was) {
    case MalfunctionKind::None: return false;
    case MalfunctionKind::Dud:
        // Thrown out as the live round it is.
        malfunction.now = MalfunctionKind::None;
        return true;
    case MalfunctionKind::Feed: malfunction.now = MalfunctionKind::None; return false;
    case MalfunctionKind::Stovepipe: ejectShell->play(); break;
    case MalfunctionKind::DoubleFeed:
        if (!magOut) {
            // The magazine still pushes the second round up: the action grinds to a stop on them.
            if (auto* s = jamSound_.get()) s->play();
            return false;
        }
        // With the magazine out both rounds fall free.
        if (auto* rounds = ejectRound_.get()) {
            rounds->play();
            rounds->play();
        }
        break;
    }
    malfunction.now = MalfunctionKind::None;
    showMalfunction();
    // A rifle's bolt is not the handle the hand works: it runs home as the rack ends.
    if (!isPistol)
        if (engine::Transform* moving = MovableRep.get()) moving->setLocalPosition(EndPos);
    return false;
}

void Prebacaj::SetOptionMalfunctions() {
    if (engine::Toggle* t = malfunctionToggle_.get()) malfunction.enabled = t->isOn();
    host().prefs().setInt(kMalfunctionsKey, malfunction.enabled ? 1 : 0);
}

void Prebacaj::startMalfunctions() {
    engine::SceneHost& e = host();
    malfunction.now = malfunction.next = MalfunctionKind::None;
    cycling_ = MalfunctionKind::None;
    malfunction.enabled = e.prefs().getInt(kMalfunctionsKey, 0) == 1;
    malfunctionToggle_ = nullptr;
    if (engine::GameObject* o = findObjectByPath(*this, "Canvas/menu/back/page 4/Malfunctions"))
        if (auto* toggle = o->getComponent<engine::Toggle>()) {
            malfunctionToggle_ = toggle;
            toggle->setIsOn(malfunction.enabled);
            toggle->onValueChanged.push_back([self = engine::Ref<Prebacaj>(this)](auto&&...) {
                if (Prebacaj* p = self.get()) p->SetOptionMalfunctions();
            });
        }
    if (engine::GameObject* o = findObjectByPath(*this, "sounds/jam")) jamSound_ = o->getComponent<engine::AudioSource>();
    if (engine::GameObject* o = findObjectWithTag(*this, "eject bullet")) ejectRound_ = o->getComponent<engine::ParticleSystem>();
    malfunction.stovepipeCase = findObjectByPath(*this, "parts/pivot/stovepipe");
    malfunction.doubleFeedRounds = findObjectByPath(*this, "parts/pivot/double feed");
    showMalfunction();
}

} // namespace game
