/*
 * Keeps the hints toggle, the menu's line on picking a gun and the stored marks in step. The
 * preference store is the shared state: the toggle writes the option there, and update() reads it
 * again each frame, so the line follows a change without a call between them. The line goes for
 * good once its own mark is stored, which either update() or onDisable() does, until
 * ShowHintsAgain() deletes it.
 */
#include "game/hud/HintOptions.h"

#include "engine/core/MethodVisitor.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/core/GameServices.h"
#include "game/hud/FirstTimeHints.h"

namespace game {

namespace {
constexpr std::string_view kCurGun = "curGun"; // the carousel's step, which GunSelection stores
}

void HintOptions::start() {
    engine::PreferenceStore& prefs = GameServices::prefs(host());
    if (engine::Toggle* t = toggle.get()) {
        t->setIsOnWithoutNotify(prefs.getInt(FirstTimeHints::hintsStr, 0) == 1);
        // The listener holds the host, not this component, and looks the store up at each change.
        engine::SceneHost* h = &host();
        t->onValueChanged.push_back([h](bool on) { GameServices::prefs(*h).setInt(FirstTimeHints::hintsStr, on ? 1 : 0); });
    }
    // Sets the line right at once instead of leaving it as the scene file has it until the first
    // update.
    update();
}

void HintOptions::update() {
    engine::GameObject* line = menuLine.get();
    if (!line) return;
    engine::PreferenceStore& prefs = GameServices::prefs(host());
    const bool show = prefs.getInt(FirstTimeHints::hintsStr, 0) == 1 && !prefs.hasKey(menuSeenStr);
    // Taken only as the line goes from hidden to shown, and before the comparison below, so the
    // line can't be dismissed in the frame it appears. Shown at step 3, it stays while the stored
    // step is 3 and goes when it reads 4.
    if (show && !lineShown_) gunWhenShown_ = prefs.getInt(kCurGun, 0);
    // Once the player has stepped the carousel, the line has done its work.
    if (show && prefs.getInt(kCurGun, 0) != gunWhenShown_) {
        prefs.setInt(menuSeenStr, 1);
        line->setActive(false);
        lineShown_ = false;
        return;
    }
    lineShown_ = show;
    if (line->activeSelf() != show) line->setActive(show);
}

// Leaving the menu with the line shown: it was read.
void HintOptions::onDisable() {
    if (lineShown_) GameServices::prefs(host()).setInt(menuSeenStr, 1);
    lineShown_ = false;
}

void HintOptions::ShowHintsAgain() {
    engine::PreferenceStore& prefs = GameServices::prefs(host());
    for (const HintGun& g : guns)
        if (prefs.hasKey(FirstTimeHints::seenKey(g.name))) prefs.deleteKey(FirstTimeHints::seenKey(g.name));
    if (prefs.hasKey(menuSeenStr)) prefs.deleteKey(menuSeenStr);
    // Makes the next update() take the carousel's present step as the new starting point.
    lineShown_ = false;
    if (engine::Text* m = message.get())
        m->setText(prefs.getInt(FirstTimeHints::hintsStr, 0) == 1 ? "Every gun shows its hints again."
                                                                  : "Every gun shows its hints again once Hints is on.");
}

void HintOptions::fields(engine::FieldVisitor& v) {
    v.field("toggle", toggle);
    v.field("menuLine", menuLine);
    v.field("message", message);
    v.field("guns", guns);
}

void HintOptions::methods(engine::MethodVisitor& v) {
    v.method("ShowHintsAgain", [this] { ShowHintsAgain(); });
}

} // namespace game
