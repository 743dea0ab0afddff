// App services that report the game's quit request as a "quit" event and otherwise answer as
// the services they wrap.
#pragma once
#include <functional>

#include "engine/core/Trace.h"
#include "engine/services/Services.h"

namespace app {

class TracingAppServices final : public engine::AppServices {
public:
    using EventHook = std::function<void(engine::TraceEvent)>;

    // `inner` must outlive these services.
    TracingAppServices(engine::AppServices& inner, EventHook onEvent) : inner_(inner), onEvent_(std::move(onEvent)) {}

    std::string packageIdentifier() const override { return inner_.packageIdentifier(); }
    void quit() override {
        inner_.quit();
        if (onEvent_) onEvent_(engine::TraceEvent{0, "quit", {}});
    }
    bool quitRequested() const override { return inner_.quitRequested(); }
    bool canQuit() const override { return inner_.canQuit(); }
    std::int64_t localTicks() const override { return inner_.localTicks(); }

private:
    engine::AppServices& inner_;
    EventHook onEvent_;
};

} // namespace app
