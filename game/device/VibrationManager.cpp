#include "game/device/VibrationManager.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"

namespace game {

namespace {
engine::DeviceBridge* bridgeOf(engine::SceneHost& host) { return host.services().bridge; }
} // namespace

bool VibrationManager::ready(engine::DeviceBridge* b) {
    if (!b) return false;
    if (!initialised_) {
        orbiPlayer = b->findClass(kPlayerClass);
        currentActivity = b->getStaticObject(orbiPlayer, "currentActivity");
        vibrator = b->callObject(currentActivity, "getSystemService", {std::string("vibrator")});
        initialised_ = true;
    }
    return true;
}

void VibrationManager::Vibrate(engine::SceneHost& host, std::int64_t milliseconds) {
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {milliseconds});
}

void VibrationManager::Vibrate(engine::SceneHost& host, const std::vector<std::int64_t>& pattern, int repeat) {
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {pattern, std::int32_t{repeat}});
}

void VibrationManager::Vibrate(engine::SceneHost& host) {
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {});
}

void VibrationManager::Cancel(engine::SceneHost& host) {
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "cancel", {});
}

bool VibrationManager::HasVibrator(engine::SceneHost& host) {
    ready(bridgeOf(host));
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
