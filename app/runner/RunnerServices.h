// The services of a headless run: the store it is given, a log on the runner's error stream, a
// reachability and ad provider that the script sets, URLs recorded and never opened, and the
// desktop's app services and bridge. The game's store writes, URLs, quit request and vibrations
// are reported as trace events through the hook.
#pragma once
#include <functional>
#include <ostream>

#include "app/runner/StreamLog.h"
#include "app/runner/TracingAppServices.h"
#include "app/runner/TracingBridge.h"
#include "app/runner/TracingPreferenceStore.h"
#include "app/runner/TracingUrlOpener.h"
#include "engine/core/Trace.h"
#include "engine/services/DesktopAppServices.h"
#include "engine/services/DesktopBridge.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/LocalAdProvider.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/Services.h"

namespace app {

struct RunnerServices {
    using EventHook = std::function<void(engine::TraceEvent)>;

    // The store and the stream must outlive the services.
    RunnerServices(engine::PreferenceStore& store, std::ostream& err, const EventHook& onEvent);
    RunnerServices(const RunnerServices&) = delete;
    RunnerServices& operator=(const RunnerServices&) = delete;

    // The bundle for the engine; it points into these services and at `art` and `capture`,
    // which may be null (see RunnerOptions). Screenshots go to the data folder when the run has one.
    engine::Services services(std::string dataFolder = {}, engine::ArtRasteriser* art = nullptr,
                              engine::FrameCapture* capture = nullptr);

    StreamLog log;
    engine::FixedReachability reachability{true};
    engine::RecordingUrlOpener urlsBase{&log}; // a headless run never starts a browser
    engine::DesktopAppServices appBase;
    engine::DesktopBridge bridgeBase;
    TracingPreferenceStore prefs;
    TracingUrlOpener urls;
    TracingAppServices app;
    TracingBridge bridge;
    engine::LocalAdProvider ads;
};

} // namespace app
