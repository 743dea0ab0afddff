// The bridge to the device runtime on a desktop: there is no Android runtime, so calls are
// recorded (the latest ones only); a vibration is handed to the rumble hook, which the SDL
// backend sets to rumble a connected gamepad.
#pragma once
#include "engine/services/RecordingBridge.h"

#include <cstdint>
#include <functional>

namespace engine {

class DesktopBridge final : public RecordingBridge {
public:
    static constexpr std::size_t kKeptCalls = 256;

    DesktopBridge() : RecordingBridge(kKeptCalls) {}

    // Called with the duration in milliseconds for each call "vibrate" with one 64-bit
    // integer argument; empty means no gamepad to rumble.
    std::function<void(std::int64_t ms)> rumble;

    void call(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) override;
};

} // namespace engine
