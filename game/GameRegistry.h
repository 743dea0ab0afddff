// Registers every component type of the game (engine parts and behaviours) for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry);

// Puts the class-wide state of every game type back as a fresh run has it (the registry's
// resetClassState over the game's types), for a caller that holds no registry of its own.
void resetClassState();

} // namespace game
