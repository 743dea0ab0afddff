/*
 * Adds ScreenRecorder to the component registry the caller passes in.
 */
#include "game/device/registerDevice.h"

#include "game/device/ScreenRecorder.h"

namespace game {

void registerDevice(engine::ComponentRegistry& registry) { registry.add<ScreenRecorder>(); }

} // namespace game
