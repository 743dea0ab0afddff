// A URL opener that reports each URL the game asks to open as a "url" event (the URL and
// whether it was opened) and hands it to the opener it wraps.
#pragma once
#include <functional>

#include "engine/core/Trace.h"
#include "engine/services/Services.h"

namespace app {

class TracingUrlOpener final : public engine::UrlOpener {
public:
    using EventHook = std::function<void(engine::TraceEvent)>;

    // `inner` must outlive this opener.
    TracingUrlOpener(engine::UrlOpener& inner, EventHook onEvent) : inner_(inner), onEvent_(std::move(onEvent)) {}

    bool open(std::string_view url) override {
        bool opened = inner_.open(url);
        if (onEvent_) onEvent_(engine::TraceEvent{0, "url", {}}.with("url", std::string(url)).with("opened", opened));
        return opened;
    }

private:
    engine::UrlOpener& inner_;
    EventHook onEvent_;
};

} // namespace app
