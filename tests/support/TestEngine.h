// An engine with recording services and a store in memory, current for the test's lifetime.
#pragma once
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/services/FakeAppServices.h"
#include "engine/services/FixedReachability.h"
#include "engine/services/RecordingBridge.h"
#include "engine/services/RecordingLog.h"
#include "engine/services/RecordingUrlOpener.h"

namespace testing_support {

struct TestServices {
    engine::MemoryPreferenceStore prefs;
    engine::RecordingLog log;
    engine::FixedReachability reachability{true};
    engine::RecordingUrlOpener urls{&log};
    engine::FakeAppServices app;
    engine::RecordingBridge bridge;

    engine::Services services() {
        engine::Services s;
        s.prefs = &prefs;
        s.log = &log;
        s.reachability = &reachability;
        s.urls = &urls;
        s.app = &app;
        s.bridge = &bridge;
        return s;
    }
};

struct TestEngine {
    TestServices services;
    engine::RecordingTrace trace;
    engine::Engine engine{services.services()};

    TestEngine() { engine.setTrace(&trace); }

    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

} // namespace testing_support
