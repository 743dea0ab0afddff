// Registers the game core's behaviours for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerCore(engine::ComponentRegistry& registry);

} // namespace game
