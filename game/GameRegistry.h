// Registers every component type of the game (engine parts and behaviours) for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerGame(engine::ComponentRegistry& registry);

} // namespace game
