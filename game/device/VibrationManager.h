// Makes the device vibrate through the engine's bridge to the device runtime: the Android
// vibrator service on a phone; on a desktop the bridge rumbles a gamepad or records the call.
// A static class: the three runtime references are taken at its first use and kept.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace game {

class VibrationManager {
public:
    VibrationManager() = delete;
    static constexpr std::string_view kTypeName = "VibrationManager";

    // The engine's player class on the device, whose static "currentActivity" is the app.
    static constexpr std::string_view kPlayerClass = "com.quillmoor.slidelock.GamePlayer";

    static void Vibrate(std::int64_t milliseconds);
    // Alternating off and on durations in ms; repeat is the index to repeat from, −1 for none.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Vibrate();
    static void Cancel();
    static bool HasVibrator();

    // Forgets the references, so the next call takes them again from the current engine's bridge.
    static void resetClassState();
    // The references are the device's handles, which no content names; only whether they are taken.
    static void classFields(engine::FieldVisitor& v);

private:
    static bool isAndroid();
    // Takes the references on first use; false when the engine has no bridge (calls are dropped).
    static bool ready();

    static inline bool initialised_ = false;
    static inline std::int64_t orbiPlayer = 0;
    static inline std::int64_t currentActivity = 0;
    static inline std::int64_t vibrator = 0;
};

} // namespace game
