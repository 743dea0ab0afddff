// The device services' behaviours, for the scene files.
#pragma once
#include "engine/content/ComponentRegistry.h"

namespace game {

void registerDevice(engine::ComponentRegistry& registry);

} // namespace game
