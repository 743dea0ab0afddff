// Every service as its recording double, with the store in RAM: what tests and benchmarks run
// the engine on. The bundle must outlive the engine it is given to.
#pragma once
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingBridge.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"
#include "engine/services/ServiceBundle.h"

namespace engine {

struct RecordingServices {
    MemoryPreferenceStore prefs;
    RecordingLog log;
    FixedReachability reachability{true};
    RecordingUrlOpener urls{&log};
    FakeAppServices app;
    RecordingBridge bridge;

    // With prefsInstead, the game keeps its values there instead of in RAM; with audio, its
    // sounds go to that device. Both must outlive the engine.
    Services services(PreferenceStore* prefsInstead = nullptr, AudioDevice* audio = nullptr) {
        return makeServices(prefsInstead ? *prefsInstead : prefs, log, reachability, urls, app,
                            {.bridge = &bridge, .audio = audio});
    }
};

} // namespace engine
