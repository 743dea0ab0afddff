// The weapon's behaviours, for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerWeapon(engine::ComponentRegistry& registry);

} // namespace game
