/*
 * Forwards each call to the wrapped bridge before looking at it, so a call that throws leaves no
 * event.
 */
#include "app/runner/TracingBridge.h"

namespace app {

void TracingBridge::call(std::int64_t objectRef, std::string_view method, const std::vector<engine::BridgeValue>& args) {
    inner_.call(objectRef, method, args);
    if (!onEvent_ || method != "vibrate") return;
    engine::TraceEvent e{0, "vibrate", {}};
    if (args.size() == 1) {
        // A 32-bit duration is widened, so "ms" is always a 64-bit integer; an argument of another
        // type leaves the event without "ms".
        if (const auto* ms = std::get_if<std::int64_t>(&args.front())) e.with("ms", *ms);
        else if (const auto* ms32 = std::get_if<std::int32_t>(&args.front())) e.with("ms", std::int64_t{*ms32});
    }
    onEvent_(std::move(e));
}

} // namespace app
