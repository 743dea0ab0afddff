/*
 * Lets the keyboard do the work of a finger and of a shake. Bound keys press HUD controls through
 * the pointer routing, while the jolt key sets a flag that beforeFrame turns into one frame's
 * acceleration. A press must therefore reach key() before that frame's beforeFrame().
 */
#include "app/KeyboardControls.h"

#include "engine/loop/Engine.h"
#include "engine/loop/PointerRouting.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/core/KeyBindings.h"

namespace app {

void KeyboardControls::bindKeys(engine::Engine& e) {
    for (const Binding& b : kBindings) e.pointers().bindKey(b.key, b.control);
    auto stored = [&e] { e.input().setKeyMap(game::KeyBindings::keyMap(e.prefs())); };
    stored();
    // Reading the store again picks up keys changed since the last load. The listener refers to
    // the engine.
    e.addSceneLoadedListener([stored](engine::Scene&) { stored(); });
}

std::string KeyboardControls::helpLines(const engine::PreferenceStore* store) {
    engine::MemoryPreferenceStore defaults;
    const engine::PreferenceStore& keys = store ? *store : defaults;
    std::string text;
    for (const game::KeyBindings::Action& a : game::KeyBindings::kActions) {
        if (a.key == "escape") continue; // said with the pointer, as the device's back key
        std::string key = game::KeyBindings::displayName(game::KeyBindings::keyFor(keys, a.key));
        // Pads to 11 columns: `space` gets 6 spaces, a longer name at least one.
        text += "  " + key + std::string(key.size() < 11 ? 11 - key.size() : 1, ' ') + std::string(a.what) + "\n";
    }
    return text;
}

void KeyboardControls::key(std::string_view name, bool down) {
    if (name == kJoltKey && down) joltPending_ = true;
}

void KeyboardControls::key(engine::Engine& e, std::string_view pressed, bool down) {
    if (e.input().capturingKey()) return;
    key(e.input().keyMap().translate(pressed), down);
}

void KeyboardControls::beforeFrame(engine::Engine& e) {
    if (joltPending_) e.input().setAcceleration(kJolt);
    joltPending_ = false;
}

} // namespace app
