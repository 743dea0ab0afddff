// Hands the primary pointer and every other touch to the topmost on-screen control under it
// once input is sampled, before any behaviour runs: a press a control takes is hidden from the
// behaviours' view of the pointer, so it does not reach the hit tests of the scene below. Keys
// bound to a control press it in the same place of the frame, as a finger held on it would.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSurface.h"

namespace engine {

class Engine;

class PointerRouting {
public:
    // One frame's presses, drags and releases; called by the frame loop with the engine's
    // input. A frame with no new input and no press held by a control costs two tests.
    void route(Engine& engine, const Input& input) {
        if (input.changedThisFrame() || !captures_.empty()) routeChanges(engine);
    }

    // The topmost control under the pointer over all surfaces of the running scenes (later
    // canvases draw over earlier ones), or null.
    static PointerReceiver* receiverAt(Engine& engine, const PointerEvent& at);

    // A press and its release on one control at once, as a quick tap on it would be: what a
    // script's `click` does. A control that takes no presses gets nothing.
    static void click(PointerReceiver& control, const PointerEvent& at);
    // Only the press, or only the release, of a finger held on the control.
    static void pressDown(PointerReceiver& control, const PointerEvent& at);
    static void pressUp(PointerReceiver& control, const PointerEvent& at);

    // Presses that controls hold now (the primary pointer, touches and keys alike).
    std::size_t heldPresses() const { return captures_.size(); }

    // While the key is held, the control at the object path is pressed: it is looked up when
    // the key goes down (inactive objects too), and a control that is not there or takes no
    // presses then gets nothing. The release goes to the control that took the press, and
    // clicks it when it still takes presses, wherever the pointer is. The press is at the
    // screen's centre (buttons and triggers do not ask where).
    void bindKey(std::string key, std::string controlPath);

private:
    static constexpr int kPrimaryPointer = -1;
    // Captures of keys have fingers from here down, one per binding.
    static constexpr int kFirstKey = -2;
    struct KeyBinding {
        std::string key, path;
    };
    struct Capture {
        int finger; // kPrimaryPointer or a touch's finger
        Ref<PointerReceiver> receiver; // may be destroyed while held
        Vector2 last;
    };
    void routeChanges(Engine& engine);
    Capture* capture(int finger);
    void begin(Engine& engine, int finger, const PointerEvent& at);
    void end(Engine& engine, int finger, const PointerEvent& at);
    void drag(int finger, const PointerEvent& at);
    void routeKeys(Engine& engine);

    std::vector<Capture> captures_;
    std::vector<KeyBinding> keys_;
};

} // namespace engine
