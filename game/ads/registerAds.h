// Registers the advertising behaviours for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerAds(engine::ComponentRegistry& registry);

} // namespace game
