// Registers the behaviours of a gun scene's HUD and options menu for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerHud(engine::ComponentRegistry& registry);

} // namespace game
