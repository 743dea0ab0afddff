// Every service as its recording double, with the store in RAM: what tests and benchmarks run
// the engine on. The bundle must outlive the engine it is given to.
#pragma once
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingBridge.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/Services.h"

namespace engine {

struct RecordingServices {
    MemoryPreferenceStore prefs;
    RecordingLog log;
    FixedReachability reachability{true};
    RecordingUrlOpener urls{&log};
    FakeAppServices app;
    RecordingBridge bridge;

    Services services() {
        Services s;
        s.prefs = &prefs;
        s.log = &log;
        s.reachability = &reachability;
        s.urls = &urls;
        s.app = &app;
        s.bridge = &bridge;
        return s;
    }
};

} // namespace engine
