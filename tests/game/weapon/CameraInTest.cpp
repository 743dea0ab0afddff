// The scope zoom: the narrow-screen rule at creation, one eased transition of duration / 3
// seconds a press, and a press during a transition ignored.
#include <gtest/gtest.h>

#include "engine/scene/MethodBinding.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Loads a gun scene with a zoom camera on a screen of the given size. The size is set before
// load() because the camera picks its normal size and zoomed position from the screen's shape as
// it is created.
struct ZoomDriver : GunDriver {
    explicit ZoomDriver(int width = 1280, int height = 720, GunConfig config = zoomed()) {
        t.engine.setScreenSize(width, height);
        load(config);
    }
    static GunConfig zoomed() {
        GunConfig c;
        c.zoom = true;
        return c;
    }
    game::CameraIn& zoom() { return *object("Main Camera").getComponent<game::CameraIn>(); }
    engine::Camera& camera() { return *object("Main Camera").getComponent<engine::Camera>(); }
    engine::Vector3 at() { return object("Main Camera").transform().position(); }
    void press() { zoom().cZoom(); }
};

// Narrower means strictly below 1.5: 1200 by 800 is exactly 1.5 and keeps size 5 and z -8, while
// 1024 by 768 is about 1.33 and gets size 5 + 1 = 6 and z -8 - 1 = -9. The start position stays at
// z -10 in all four cases.
TEST(CameraIn, AScreenNarrowerThanThreeToTwoSeesTheGunFromOneUnitFurtherInBothViews) {
    struct Case {
        const char* name;
        int width, height;
        float normalSize, zoomedZ;
        float fitAspect = 0;
    } cases[] = {
        {"16:9", 1280, 720, 5, -8},
        {"3:2", 1200, 800, 5, -8},
        {"4:3", 1024, 768, 6, -9},
        // A camera that keeps a 16:9 width on squarer screens already shows the gun whole.
        {"4:3, fitting", 1024, 768, 5, -8, 16.0f / 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunConfig config = ZoomDriver::zoomed();
        config.fitAspect = c.fitAspect;
        ZoomDriver gun(c.width, c.height, config);
        game::CameraIn& z = gun.zoom();
        EXPECT_FLOAT_EQ(z.normalSize, c.normalSize);
        EXPECT_FLOAT_EQ(gun.camera().orthographicSize, c.normalSize);
        EXPECT_FLOAT_EQ(z.endPos.z, c.zoomedZ);
        EXPECT_EQ(z.endPos.x, 1);
        EXPECT_EQ(z.startPos, (engine::Vector3{0, 0, -10}));
        EXPECT_EQ(&*z.mCamera, &gun.camera());

        gun.press();
        // Twenty frames outlast the twelve steps and the frame that frees the zoom, so the next
        // press is not ignored as one made mid-transition.
        gun.frames(20);
        EXPECT_FLOAT_EQ(gun.camera().orthographicSize, 3);
        EXPECT_EQ(gun.at(), (engine::Vector3{1, 0.5f, c.zoomedZ}));
        gun.press();
        gun.frames(20);
        EXPECT_FLOAT_EQ(gun.camera().orthographicSize, c.normalSize) << "back to the wider normal view";
        EXPECT_EQ(gun.at(), (engine::Vector3{0, 0, -10}));
    }
}

// 0.6 / 3 is 0.2 s, or twelve frames. The fraction covered grows with the elapsed time: 1/12 of
// the way takes the size from 5 to 4.833, then 2/12 of the remaining 1.833 takes it to about
// 4.528, and the twelfth step covers all that is left.
TEST(CameraIn, ATransitionOfDuration0Point6EasesOutOverTwelveFramesAt60Fps) {
    ZoomDriver gun;
    game::CameraIn& z = gun.zoom();
    gun.press();
    EXPECT_TRUE(z.isZoomed);
    EXPECT_TRUE(z.disableM);
    // The first step, inside the press: a twelfth of the way from where the camera is.
    EXPECT_NEAR(gun.camera().orthographicSize, 5 - 2.0f / 12, 1e-4f);
    EXPECT_NEAR(gun.at().z, -10 + 2.0f / 12, 1e-4f);
    const float second = gun.camera().orthographicSize + (3 - gun.camera().orthographicSize) * 2.0f / 12;
    gun.frame();
    EXPECT_NEAR(gun.camera().orthographicSize, second, 1e-4f) << "each step from the current value";
    // One step in the press, one in the frame above and nine here make eleven.
    gun.frames(9);
    EXPECT_GT(gun.camera().orthographicSize, 3) << "eleven steps: not there yet";
    gun.frame();
    EXPECT_FLOAT_EQ(gun.camera().orthographicSize, 3) << "the twelfth step, 0.2 s in, lands on it";
    EXPECT_EQ(gun.at(), z.endPos);
    EXPECT_TRUE(z.disableM);
    gun.frame();
    EXPECT_FALSE(z.disableM) << "free on the frame after";
}

TEST(CameraIn, APressDuringATransitionIsIgnoredAndOneAfterItReversesIt) {
    ZoomDriver gun;
    game::CameraIn& z = gun.zoom();
    gun.press();
    gun.frames(5);
    gun.press();
    EXPECT_TRUE(z.isZoomed);
    // Thirteen frames in all since the first press: the end is reached on the eleventh and the
    // zoom is free on the twelfth, so the next press counts.
    gun.frames(8);
    EXPECT_FLOAT_EQ(gun.camera().orthographicSize, 3) << "the first transition ran on to its end";
    gun.press();
    EXPECT_FALSE(z.isZoomed);
    gun.frames(13);
    EXPECT_FLOAT_EQ(gun.camera().orthographicSize, 5);
    EXPECT_EQ(gun.at(), z.startPos);
    EXPECT_FALSE(z.disableM);
}

TEST(CameraIn, TheZoomIsCalledByNameAsAButtonWould) {
    ZoomDriver gun;
    engine::GameObject& camera = gun.object("Main Camera");
    // The bound name is "zoom", while the driver's press() calls cZoom() directly. Exactly one
    // method on the camera object must answer to it.
    const std::vector<engine::BoundMethod> bound = engine::bindMethod(camera, "zoom", false);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_TRUE(engine::callBoundMethod(camera, bound[0], {}, true));
    EXPECT_TRUE(gun.zoom().isZoomed);
}

} // namespace
} // namespace weapon_test
