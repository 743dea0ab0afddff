/*
 * Records every plain call, then rumbles for a "vibrate" with a 64-bit argument; a 32-bit one is
 * only recorded.
 */
#include "engine/services/DesktopBridge.h"

namespace engine {

void DesktopBridge::call(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) {
    RecordingBridge::call(objectRef, method, args);
    if (rumble && method == "vibrate" && args.size() == 1)
        if (const auto* ms = std::get_if<std::int64_t>(&args.front())) rumble(*ms);
}

} // namespace engine
