// Makes the device vibrate through the engine's bridge to the device runtime: the Android
// vibrator service on a phone; on a desktop the bridge rumbles a gamepad or records the call.
// A static class: the three runtime references are taken at its first use and kept.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class DeviceBridge;
class FieldVisitor;
class SceneHost;
} // namespace engine

namespace game {

class VibrationManager {
public:
    VibrationManager() = delete;
    static constexpr std::string_view kTypeName = "VibrationManager";

    // The engine's player class on the device, whose static "currentActivity" is the app.
    static constexpr std::string_view kPlayerClass = "com.quillmoor.slidelock.GamePlayer";

    // Each call goes through the bridge of the engine that runs the caller (`host`). A buzz lasts
    // as the player's vibration strength has it (PlayerOptions): twice as long when strong, and
    // nothing is called when it is off.
    static void Vibrate(engine::SceneHost& host, std::int64_t milliseconds);
    // Alternating off and on durations in ms; repeat is the index to repeat from, −1 for none.
    static void Vibrate(engine::SceneHost& host, const std::vector<std::int64_t>& pattern, int repeat);
    static void Vibrate(engine::SceneHost& host);
    static void Cancel(engine::SceneHost& host);
    static bool HasVibrator(engine::SceneHost& host);

    // Forgets the references, so the next call takes them again from its host's bridge.
    static void resetClassState();
    // The references are the device's handles, which no content names; only whether they are taken.
    static void classFields(engine::FieldVisitor& v);

private:
    static bool isAndroid();
    // Takes the references on first use; false when the engine has no bridge (calls are dropped).
    static bool ready(engine::DeviceBridge* bridge);

    static inline bool initialised_ = false;
    static inline std::int64_t orbiPlayer = 0;
    static inline std::int64_t currentActivity = 0;
    static inline std::int64_t vibrator = 0;
};

} // namespace game
