// The shipped game as the program sets it up, for tests: the game's types and the content
// folder's build list, read once for the whole run, and that set-up on a test's engine.
#pragma once
#include "app/GameSetup.h"
#include "engine/loop/Engine.h"

namespace testing_support {

// Read at its first use; it outlives every engine of the run.
inline const app::GameSetup& shippedContent() {
    static const app::GameSetup content;
    return content;
}

// The shipped build list on `engine`, set up as the program does it. By default it loads no scene
// and binds no keys, so a test first sets the screen and the store, then loads what it plays.
inline void startShipped(engine::Engine& engine, const app::GameStart& start = {.scene = -1, .keys = false}) {
    app::startGame(engine, shippedContent(), start);
}

} // namespace testing_support
