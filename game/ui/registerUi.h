// Registers the panels, dialogs and the shared UI manager for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerUi(engine::ComponentRegistry& registry);

} // namespace game
