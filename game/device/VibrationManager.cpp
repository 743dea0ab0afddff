/*
 * Turns the game's requests to buzz into calls by name on the device's vibrator object, reached
 * through the host's bridge. A request first reads the player's strength and ends there when it is
 * zero or less; only then does it ask ready(), which looks the object up once and leaves it in
 * static fields for later calls. Cancel does not ask for the strength, so a buzz under way can
 * still be stopped after the option is switched off.
 */
#include "game/device/VibrationManager.h"

#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/PlayerOptions.h"

namespace game {

namespace {
engine::DeviceBridge* bridgeOf(engine::SceneHost& host) { return host.services().bridge; }

// A buzz of the player's strength: longer for "strong", none for "off".
std::int64_t scaled(std::int64_t milliseconds, float strength) {
    // Rounded to the nearest whole millisecond, halves upward: 25 ms at strength 0.5 is 12.5 and
    // becomes 13.
    return static_cast<std::int64_t>(std::llround(static_cast<double>(milliseconds) * static_cast<double>(strength)));
}
} // namespace

bool VibrationManager::ready(engine::DeviceBridge* b) {
    if (!b) return false;
    // Each lookup needs the handle the one before it returned, so the order is fixed.
    if (!initialised_) {
        orbiPlayer = b->findClass(kPlayerClass);
        currentActivity = b->getStaticObject(orbiPlayer, "currentActivity");
        vibrator = b->callObject(currentActivity, "getSystemService", {std::string("vibrator")});
        initialised_ = true;
    }
    return true;
}

void VibrationManager::Vibrate(engine::SceneHost& host, std::int64_t milliseconds) {
    const float strength = PlayerOptions::vibrationScale(host);
    if (strength <= 0) return;
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {scaled(milliseconds, strength)});
}

void VibrationManager::Vibrate(engine::SceneHost& host, const std::vector<std::int64_t>& pattern, int repeat) {
    const float strength = PlayerOptions::vibrationScale(host);
    if (strength <= 0) return;
    // The pattern alternates off and on: the buzzes follow the strength, the pauses stay.
    std::vector<std::int64_t> buzz = pattern;
    // Index 0 is a pause, so the buzzes sit at the odd places: {0, 100, 50, 100} at strength 2
    // becomes {0, 200, 50, 200}.
    for (std::size_t i = 1; i < buzz.size(); i += 2) buzz[i] = scaled(buzz[i], strength);
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {std::move(buzz), std::int32_t{repeat}});
}

void VibrationManager::Vibrate(engine::SceneHost& host) {
    if (PlayerOptions::vibrationScale(host) <= 0) return;
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "vibrate", {});
}

void VibrationManager::Cancel(engine::SceneHost& host) {
    engine::DeviceBridge* b = bridgeOf(host);
    if (ready(b)) b->call(vibrator, "cancel", {});
}

bool VibrationManager::HasVibrator(engine::SceneHost& host) {
    // Called for its effect alone, taking the references early; the answer depends only on the
    // platform built for.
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
