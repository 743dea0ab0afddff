/*
 * Runs the choice of a new key as a small state machine around `choosing`: empty means idle,
 * otherwise it names the row that waits. ChooseKey() asks the input to capture the next key,
 * update() polls for it and hands it to KeyBindings, and an accepted key is put into effect
 * through applyKeys(). Bindings live in the preference store, so the labels and the input's key
 * map are both rebuilt from there after a change. Each way out of waiting must clear `choosing`
 * and, if no key has been taken, cancel the capture.
 */
#include "game/hud/KeyBindingsPanel.h"

#include "engine/core/ContentError.h"
#include "engine/core/MethodVisitor.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Text.h"
#include "game/core/GameServices.h"
#include "game/core/KeyBindings.h"
#include "game/weapon/Lookup.h"

namespace game {

void KeyBindingsPanel::start() {
    for (const KeyRow& r : rows)
        if (!KeyBindings::action(r.gameKey))
            contentError("KeyBindingsPanel of " + gameObject().path() + " in scene " + activeSceneName(gameObject()) +
                         ": rows names `" + r.gameKey + "`, which is no key of the game's controls");
    // `choosing` is also a scene field, so a loaded value is dropped: no capture has been asked
    // for yet.
    choosing.clear();
    showKeys();
}

void KeyBindingsPanel::showKeys() {
    const engine::PreferenceStore& prefs = GameServices::prefs(host());
    for (const KeyRow& r : rows)
        if (engine::Text* t = r.key.get())
            t->setText(r.gameKey == choosing ? std::string(kWaiting)
                                             : KeyBindings::displayName(KeyBindings::keyFor(prefs, r.gameKey)));
}

// Replaces the input's whole map from the store, so it has to come after the store is written.
void KeyBindingsPanel::applyKeys() { host().input().setKeyMap(KeyBindings::keyMap(GameServices::prefs(host()))); }

void KeyBindingsPanel::say(const std::string& words) {
    if (engine::Text* m = message.get()) m->setText(words);
}

void KeyBindingsPanel::ChooseKey(const std::string& gameKey) {
    const KeyBindings::Action* a = KeyBindings::action(gameKey);
    if (!a) return;
    engine::Input& in = host().input();
    // A press on another row while one waits takes the branch below: the wait moves to the new
    // row, and showKeys() gives the old row its key back.
    if (choosing == gameKey) {
        choosing.clear();
        in.cancelKeyCapture();
        say("");
    } else {
        choosing = gameKey;
        in.captureNextKey();
        say("Press the key for " + std::string(a->what) + ".");
    }
    showKeys();
}

void KeyBindingsPanel::update() {
    if (choosing.empty()) return;
    std::optional<std::string> pressed = host().input().takeCapturedKey();
    if (!pressed) return;
    // The name is needed after the wait ends, so it is moved out first. A moved-from string has no
    // guaranteed content, hence the explicit clear.
    const std::string gameKey = std::move(choosing);
    choosing.clear();
    // An empty answer means the key was accepted; otherwise it is the reason shown to the player.
    // A refusal ends the wait too, so another try needs a new press on the row.
    const std::string refused = KeyBindings::choose(GameServices::prefs(host()), gameKey, *pressed);
    if (refused.empty()) {
        applyKeys();
        say(KeyBindings::displayName(*pressed) + " is now " + std::string(KeyBindings::action(gameKey)->what) + ".");
    } else {
        say(refused + ".");
    }
    showKeys();
}

void KeyBindingsPanel::ResetKeys() {
    if (!choosing.empty()) host().input().cancelKeyCapture();
    choosing.clear();
    // The reset comes before applyKeys() and showKeys(), as both read the store.
    KeyBindings::reset(GameServices::prefs(host()));
    applyKeys();
    say("Every key is back on its own.");
    showKeys();
}

void KeyBindingsPanel::ShowHidePage() {
    engine::GameObject* page = content.get();
    if (!page) return;
    const bool open = !page->activeSelf();
    // Shutting the page ends a pending wait, or the next key pressed in play would be captured for
    // a row no longer on screen.
    if (!open && !choosing.empty()) {
        host().input().cancelKeyCapture();
        choosing.clear();
    }
    page->setActive(open);
    say("");
    showKeys();
}

void KeyBindingsPanel::onDisable() {
    // A key chosen for after the menu has gone would reach no one.
    if (!choosing.empty()) host().input().cancelKeyCapture();
    // Leaves update() idle if the component is enabled again.
    choosing.clear();
}

void KeyBindingsPanel::fields(engine::FieldVisitor& v) {
    v.field("rows", rows);
    v.field("message", message);
    v.field("content", content);
    v.field("choosing", choosing);
}

void KeyBindingsPanel::methods(engine::MethodVisitor& v) {
    v.method("ChooseKey", [this](const std::string& k) { ChooseKey(k); });
    v.method("ResetKeys", [this] { ResetKeys(); });
    v.method("ShowHidePage", [this] { ShowHidePage(); });
}

} // namespace game
