// The keyboard's stand-ins for a touch screen: keys that press the gun scene's HUD controls as
// a finger held on them would (so each runs exactly what its control runs, and only when the
// control takes presses), and a key that jolts the device like a shake.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/Vector3.h"

namespace engine {
class Engine;
class PreferenceStore;
} // namespace engine

namespace app {

class KeyboardControls {
public:
    struct Binding {
        const char* key; // as Input names it
        const char* control; // object path of the HUD control
        const char* what; // for the help text; none for a second control of the same key
    };
    // Space fires while held; the rest click their button when let go, as a tap does.
    static constexpr Binding kBindings[] = {
        {"space", "Canvas/status/FIRE", "fire (held)"},
        {"r", "Canvas/status/Reload", "reload"},
        {"f", "Canvas/status/rate button", "rate of fire"},
        {"z", "Canvas/status/zoom lupa/zoom", "zoom"},
        {"o", "Canvas/options", "options (open and shut)"},
        // The options button hides while the menu is open: there the same key shuts it.
        {"o", "Canvas/menu/back/close", nullptr},
        {"backspace", "Canvas/back", "back to the menu"},
        {"t", "Canvas/strip", "field strip (open and shut)"},
    };
    static constexpr const char* kJoltKey = "j";
    // Above the 2 g at which a shake pulls the trigger.
    static constexpr engine::Vector3 kJolt{0, -2.5f, 0};

    // Binds the keys to their controls in the engine's pointer routing, and has the keyboard
    // answer with the keys the player chose (game::KeyBindings), read from the store now and
    // at every scene load.
    static void bindKeys(engine::Engine& engine);
    // The keys' part of --help: each action's key as the store has it (none: the defaults).
    static std::string helpLines(const engine::PreferenceStore* store);

    // A key went down or up (no repeats), before the frame in which the game sees it; `name` is
    // the game key (J for the jolt).
    void key(std::string_view name, bool down);
    // The same for a key as the keyboard names it, before the engine's input has it: through the
    // keys the player chose, and nothing while the options wait for a key to choose.
    void key(engine::Engine& engine, std::string_view pressed, bool down);
    // Called before each frame, once the device's own acceleration (a gamepad's, or none) is
    // set: the frame in which J goes down feels the jolt instead, however long J is held.
    void beforeFrame(engine::Engine& engine);

private:
    bool joltPending_ = false;
};

} // namespace app
