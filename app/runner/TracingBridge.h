// A device bridge that reports each vibration the game asks for (a call "vibrate" with its
// duration in milliseconds) as a "vibrate" event, and passes every call to the bridge it wraps.
#pragma once
#include <functional>

#include "engine/core/Trace.h"
#include "engine/services/Services.h"

namespace app {

class TracingBridge final : public engine::DeviceBridge {
public:
    using EventHook = std::function<void(engine::TraceEvent)>;

    // `inner` must outlive this bridge.
    TracingBridge(engine::DeviceBridge& inner, EventHook onEvent) : inner_(inner), onEvent_(std::move(onEvent)) {}

    std::int64_t findClass(std::string_view className) override { return inner_.findClass(className); }
    std::int64_t getStaticObject(std::int64_t classRef, std::string_view field) override {
        return inner_.getStaticObject(classRef, field);
    }
    std::int64_t callObject(std::int64_t objectRef, std::string_view method,
                            const std::vector<engine::BridgeValue>& args) override {
        return inner_.callObject(objectRef, method, args);
    }
    void call(std::int64_t objectRef, std::string_view method, const std::vector<engine::BridgeValue>& args) override;

private:
    engine::DeviceBridge& inner_;
    EventHook onEvent_;
};

} // namespace app
