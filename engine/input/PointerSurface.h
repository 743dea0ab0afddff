// What the frame loop hands presses to before behaviours read input: a layer of on-screen
// controls (the widgets' canvas) on a root object, and the control a press lands on. Both are
// components of one line of descent, so finding them stays a cheap cast.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a pointer is, and the screen it is on (controls lay themselves out on it).
struct PointerEvent {
    Vector2 position; // pixels, origin bottom-left
    int screenWidth = 0, screenHeight = 0;
};

// A control that takes a press from its start to its release. The same control gets the
// release even when the pointer has left it, so it can tell a click from a press slid away.
class PointerReceiver : public Component {
public:
    // Active, enabled and interactable here and now (a locked control takes nothing).
    virtual bool takesPresses() const = 0;
    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerDrag(const PointerEvent&) {}
    // `over`: the release is over this control and it still takes presses.
    virtual void pointerUp(const PointerEvent&, bool /*over*/) {}
};

// A component of a root object whose tree may hold controls.
class PointerSurface : public Component {
public:
    // The topmost control under the pointer that takes presses, or null.
    virtual PointerReceiver* receiverAt(const PointerEvent&) { return nullptr; }
    // Surfaces of a higher order are drawn over and pressed before those of a lower one; equal
    // orders keep scene order.
    virtual int screenOrder() const { return 0; }
};

} // namespace engine
