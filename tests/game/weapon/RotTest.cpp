// The spinner: 350 degrees a second, clockwise, however the second is cut into frames.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/weapon/Rot.h"
#include "tests/support/TestEngine.h"

namespace weapon_test {
namespace {

// Spins an object for one second at three frame rates and expects the same final angle, which
// holds only if the turn scales with frame time instead of counting frames.
TEST(Rot, TurnsThreeHundredAndFiftyDegreesClockwiseInOneSecondOfFramesAtAnyFrameRate) {
    for (int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        testing_support::TestEngine t;
        t.engine.setBuildList({{"spin", [](engine::Scene& s) {
                                    engine::GameObject& o = s.createObject("spinner");
                                    o.transform().setLocalRotation(engine::Quaternion::aboutZ(30));
                                    o.addComponent<game::Rot>();
                                }}});
        t.engine.loadSceneNow(0);
        // The frame count times the frame length is one second in each case, as with 30 frames of
        // 1/30 s. The tolerance leaves room for rounding that builds up over the steps.
        t.frames(fps, 1.0f / static_cast<float>(fps));
        // 30 − 350 = −320, read back as 40.
        EXPECT_NEAR(t.engine.findByPath("spinner")->transform().localRotation().eulerAngles().z, 40, 0.05f);
    }
}

} // namespace
} // namespace weapon_test
