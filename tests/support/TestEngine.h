// An engine with recording services and a store in memory, current for the test's lifetime.
#pragma once
#include <memory>

#include "engine/loop/Engine.h"
#include "engine/services/RecordingServices.h"

namespace testing_support {

using TestServices = engine::RecordingServices;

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
