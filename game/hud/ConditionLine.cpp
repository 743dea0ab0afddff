/*
 * Builds a short text from the weapon's current state and puts it on a HUD line while the option
 * is on. describe() only reads, taking one of four ways: break action, revolver, bolt action, or
 * everything else. start() finds the weapon and loads the option, the toggle's callback stores it,
 * and both, like advance(), end in refresh(), the one place that touches the text.
 */
#include "game/hud/ConditionLine.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "ConditionLine";

// The flags are static members, so the answer is the same whichever weapon object is being
// described. A number outside 1 to 5 reads as not loaded.
bool chamberOfRevolver(int n) {
    switch (n) {
    case 1: return Prebacaj::fire1;
    case 2: return Prebacaj::fire2;
    case 3: return Prebacaj::fire3;
    case 4: return Prebacaj::fire4;
    case 5: return Prebacaj::fire5;
    default: return false;
    }
}

} // namespace

std::string ConditionLine::describe(const Prebacaj& w) {
    const Repertir* r = w.repertir.get();
    const engine::GameObject* cartridge = w.bullet.get();
    std::string chamber;
    std::string rounds;
    std::string hammer;
    // This way builds its whole text and returns, so a malfunction gets a line of its own here,
    // while further down it takes the chamber's place.
    if (const BreakAction* b = w.breakAction.get()) {
        // A double: each barrel's chamber, the upper first, and the action when it is open.
        auto word = [](BreakAction::Shell s) {
            return s == BreakAction::Shell::Live ? "loaded" : s == BreakAction::Shell::Fired ? "fired case" : "empty";
        };
        std::string out;
        const char* names[] = {"Chamber upper ", "Chamber lower "};
        // There are two names, so the loop stops at two however many chambers the gun lists.
        for (std::size_t i = 0; i < b->chambers.size() && i < 2; ++i)
            out += (i ? "\n" : "") + std::string(names[i]) + word(b->chambers[i].shell);
        if (b->stage() != BreakAction::Stage::Closed) out += "\nAction open";
        if (w.malfunction.now != MalfunctionKind::None) out += "\n" + std::string(malfunctionWords(w.malfunction.now));
        return out;
    }
    if (w.isRevolver) {
        // The chamber under the hammer, the one worked last; the next pull turns to the next.
        int loaded = 0;
        // Each flag adds 0 or 1: live rounds in chambers 1, 3 and 4 give "Cylinder 3".
        for (int n = 1; n <= 5; ++n) loaded += chamberOfRevolver(n);
        chamber = chamberOfRevolver(Prebacaj::posCount) ? "loaded" : w.revolver.disableReload ? "empty" : "fired case";
        rounds = "Cylinder " + std::to_string(loaded);
        hammer = r && r->lockedTouch ? "cocked" : "down";
    } else if (const BoltAction* bolt = w.isBolt ? w.boltAction.get() : nullptr) {
        // The chamber as the bolt holds it, what rides on its face counted with the chamber.
        chamber = bolt->chamber() == BoltAction::Chamber::Live    ? "loaded"
                  : bolt->chamber() == BoltAction::Chamber::Fired ? "fired case"
                                                                  : "empty";
        // The magazine is counted apart from the chamber here, so nothing is taken off. The hammer
        // stays blank and its line is left out.
        rounds = "Magazine " + std::to_string(bolt->magazine());
    } else {
        bool held;
        if (w.isSemiShotgun) {
            // The pump's fired shell stays in the chamber, and in the count, until it is pumped out.
            chamber = w.isFired ? "fired case" : w.readyToFire && w.countt > 0 ? "loaded" : "empty";
            held = w.isFired || chamber == "loaded";
        } else {
            // A gun with no cartridge object is judged by its count alone; where there is one, it
            // must also be active.
            held = w.readyToFire && w.countt > 0 && (!cartridge || cartridge->activeSelf());
            chamber = held ? "loaded" : "empty";
        }
        // The count includes what the chamber holds: 6 with one held leaves 5 in the feed, 6 with
        // none held leaves 6. The floor of 0 covers a fired shell still held when the count is
        // already 0.
        const int inFeed = std::max(0, w.countt - (held ? 1 : 0));
        if (w.isShotgun || w.isSemiShotgun) rounds = "Tube " + std::to_string(inFeed);
        else rounds = w.magOut ? "Magazine out" : "Magazine " + std::to_string(inFeed);
        if (w.isPistol && w.pistol.withHammer) hammer = w.nategnut ? "cocked" : "down";
    }
    if (w.malfunction.now != MalfunctionKind::None) chamber = std::string(malfunctionWords(w.malfunction.now));
    std::string out = "Chamber " + chamber + "\n" + rounds;
    if (!hammer.empty()) out += "\nHammer " + hammer;
    return out;
}

void ConditionLine::start() {
    requireField(line, "line", gameObject(), kBehaviour);
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    // Off when nothing is stored yet.
    shown = host().prefs().getInt(kPrefKey, 0) == 1;
    if (engine::Toggle* t = toggle.get()) {
        // Set before the callback is added, so that loading the option does not go through
        // SetOptionCondition() and store it again.
        t->setIsOn(shown);
        t->onValueChanged.push_back([self = engine::Ref<ConditionLine>(this)](bool) {
            if (ConditionLine* c = self.get()) c->SetOptionCondition();
        });
    }
    refresh();
}

void ConditionLine::SetOptionCondition() {
    // Without a toggle the flag keeps its value, and that is what gets stored.
    if (engine::Toggle* t = toggle.get()) shown = t->isOn();
    host().prefs().setInt(kPrefKey, shown ? 1 : 0);
    refresh();
}

void ConditionLine::advance(float) { refresh(); }

void ConditionLine::refresh() {
    engine::Text* t = line.get();
    const Prebacaj* w = prebacaj.get();
    if (!t || !w) return;
    // The line is switched on or off before the early return, so turning the option off hides it;
    // the text is built only while it shows.
    if (t->enabled() != shown) t->setEnabled(shown);
    if (!shown) return;
    std::string now = describe(*w);
    if (now != t->text()) t->setText(std::move(now));
}

void ConditionLine::methods(engine::MethodVisitor& v) {
    v.method("SetOptionCondition", [this] { SetOptionCondition(); });
}

void ConditionLine::fields(engine::FieldVisitor& v) {
    v.field("line", line);
    v.field("toggle", toggle);
    v.field("prebacaj", prebacaj);
    v.field("shown", shown);
}

} // namespace game
