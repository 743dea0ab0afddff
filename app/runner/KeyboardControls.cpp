#include "app/runner/KeyboardControls.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/loop/PointerRouting.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace app {

namespace {

// The centre of the control on screen, where a finger on it would be.
engine::PointerEvent at(engine::Engine& e, engine::PointerReceiver& control) {
    engine::Vector2 p{static_cast<float>(e.screenWidth()) / 2, static_cast<float>(e.screenHeight()) / 2};
    if (auto* w = dynamic_cast<engine::Widget*>(&control))
        if (auto place = w->placeOn(e.screenWidth(), e.screenHeight())) p = {place->x, place->y};
    return {p, e.screenWidth(), e.screenHeight()};
}

} // namespace

void KeyboardControls::key(engine::Engine& e, std::string_view name, bool down) {
    if (name == kJoltKey) {
        if (down) joltPending_ = true;
        return;
    }
    auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.key == name; });
    if (!down) {
        if (held == held_.end()) return;
        engine::Ref<engine::PointerReceiver> control = held->control;
        held_.erase(held);
        // As a finger's release: the control that took the press gets it, locked or not since.
        if (engine::PointerReceiver* c = control.get()) c->pointerUp(at(e, *c), c->takesPresses());
        return;
    }
    if (held != held_.end()) return;
    for (const Binding& b : kBindings) {
        if (name != b.key) continue;
        engine::GameObject* o = e.findByPath(b.control);
        engine::PointerReceiver* c = o ? o->getComponent<engine::PointerReceiver>() : nullptr;
        // Not in this scene, or locked, hidden or disabled now: the key does nothing, as a tap would.
        if (!c || !c->takesPresses()) return;
        held_.push_back({std::string(name), engine::Ref<engine::PointerReceiver>(c)});
        c->pointerDown(at(e, *c));
        return;
    }
}

void KeyboardControls::beforeFrame(engine::Engine& e) {
    if (joltPending_) e.input().setAcceleration(kJolt);
    joltPending_ = false;
}

} // namespace app
