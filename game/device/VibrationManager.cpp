#include "game/device/VibrationManager.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"

namespace game {

namespace {
engine::DeviceBridge* bridge() { return engine::Engine::current().services().bridge; }
} // namespace

bool VibrationManager::ready() {
    engine::DeviceBridge* b = bridge();
    if (!b) return false;
    if (!initialised_) {
        orbiPlayer = b->findClass(kPlayerClass);
        currentActivity = b->getStaticObject(orbiPlayer, "currentActivity");
        vibrator = b->callObject(currentActivity, "getSystemService", {std::string("vibrator")});
        initialised_ = true;
    }
    return true;
}

void VibrationManager::Vibrate(std::int64_t milliseconds) {
    if (ready()) bridge()->call(vibrator, "vibrate", {milliseconds});
}

void VibrationManager::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (ready()) bridge()->call(vibrator, "vibrate", {pattern, std::int32_t{repeat}});
}

void VibrationManager::Vibrate() {
    if (ready()) bridge()->call(vibrator, "vibrate", {});
}

void VibrationManager::Cancel() {
    if (ready()) bridge()->call(vibrator, "cancel", {});
}

bool VibrationManager::HasVibrator() {
    ready();
    return isAndroid();
}

bool VibrationManager::isAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

void VibrationManager::classFields(engine::FieldVisitor& v) { v.field("initialised_", initialised_); }

void VibrationManager::resetClassState() {
    initialised_ = false;
    orbiPlayer = currentActivity = vibrator = 0;
}

} // namespace game
