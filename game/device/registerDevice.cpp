/*
 * Registers the recorder as a component and the vibration manager, which has no instances, as
 * class state.
 */
#include "game/device/registerDevice.h"

#include "game/device/ScreenRecorder.h"
#include "game/device/VibrationManager.h"

namespace game {

void registerDevice(engine::ComponentRegistry& registry) {
    registry.add<ScreenRecorder>();
    registry.addClassState<VibrationManager>();
}

} // namespace game
