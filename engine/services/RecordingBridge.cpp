/*
 * Turns each bridge call into a BridgeCall and passes it to record, which counts it and drops the
 * oldest entries beyond the limit.
 */
#include "engine/services/RecordingBridge.h"

#include <utility>

namespace engine {

void RecordingBridge::record(BridgeCall made) {
    ++totalCalls_;
    // Makes room before the push: with keepLast_ 256 and 256 calls held, 256 - 256 + 1 = 1 is
    // erased, and the push brings it back to 256.
    if (keepLast_ > 0 && calls_.size() >= keepLast_)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(calls_.size() - keepLast_ + 1));
    calls_.push_back(std::move(made));
}

std::int64_t RecordingBridge::findClass(std::string_view className) {
    // Incremented before use, so the first reference is 1 and 0 stays free for "none".
    const std::int64_t ref = ++lastRef_;
    record({BridgeCall::Kind::FindClass, 0, std::string(className), {}, ref});
    return ref;
}

std::int64_t RecordingBridge::getStaticObject(std::int64_t classRef, std::string_view field) {
    const std::int64_t ref = ++lastRef_;
    record({BridgeCall::Kind::GetStaticObject, classRef, std::string(field), {}, ref});
    return ref;
}

std::int64_t RecordingBridge::callObject(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) {
    const std::int64_t ref = ++lastRef_;
    record({BridgeCall::Kind::CallObject, objectRef, std::string(method), args, ref});
    return ref;
}

void RecordingBridge::call(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) {
    record({BridgeCall::Kind::Call, objectRef, std::string(method), args, 0});
}

} // namespace engine
