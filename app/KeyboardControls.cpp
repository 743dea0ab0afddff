#include "app/KeyboardControls.h"

#include "engine/loop/Engine.h"
#include "engine/loop/PointerRouting.h"

namespace app {

void KeyboardControls::bindKeys(engine::Engine& e) {
    for (const Binding& b : kBindings) e.pointers().bindKey(b.key, b.control);
}

void KeyboardControls::key(std::string_view name, bool down) {
    if (name == kJoltKey && down) joltPending_ = true;
}

void KeyboardControls::beforeFrame(engine::Engine& e) {
    if (joltPending_) e.input().setAcceleration(kJolt);
    joltPending_ = false;
}

} // namespace app
