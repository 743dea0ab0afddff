// The timed motion pattern as the part controllers' routines run it: the first step inside the
// starting call, the end value exact, the end action one frame after the last write.
#include <gtest/gtest.h>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Runs the motion routines of a Repertir part at fixed frame times and counts their writes.
// startRoutine performs the first step itself, so a motion of n steps needs n - 1 more frames to
// reach its end value and one further frame for its end action. The tests see that end through
// flags such as PrviReload and lockedTouch, which they first put in the opposite state. kUntouched
// lies outside the motions used here, so a target still holding it was not written.
constexpr Vector3 kUntouched{99, 99, 99};

struct MotionCase {
    const char* name;
    float time;
    Vector3 from, to;
    int steps; // frames that write, the starting one included
};

// BulletIn of the slide controller: a position motion whose end action sets PrviReload.
TEST(TimedMotion, StepsOncePerFrameFromTheStartingCallAndEndsTheFrameAfterTheLastWrite) {
    // Steps are the duration over the frame time, rounded up, and at least one: 0.25 * 64 = 16,
    // and 0.1 * 64 = 6.4 gives 7. Equal start and end values do not shorten the motion.
    const MotionCase cases[] = {
        {"a quarter second at 1/64 s frames", 0.25f, {0, 0, 0}, {1, 2, 0}, 16},
        {"shorter than a frame", 0.01f, {0, 0, 0}, {1, 2, 0}, 1},
        {"no duration at all", 0.0f, {0, 0, 0}, {1, 2, 0}, 1},
        {"start equal to end", 0.25f, {0.3f, 0.1f, 0}, {0.3f, 0.1f, 0}, 16},
        {"ends off the frame grid", 0.1f, {1, 0, 0}, {0.2f, 0.7f, 0}, 7},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        gun.dt = 1.0f / 64.0f;
        gun.load({});
        game::Repertir& handle = gun.handle();
        engine::Transform& target = gun.object("parts/pivot/cartridge").transform();
        handle.PrviReload = false;
        target.setLocalPosition(kUntouched);

        handle.startRoutine(handle.BulletIn(target, c.from, c.to, c.time));
        std::vector<Vector3> written;
        int frames = 0;
        while (!handle.PrviReload && frames < 100) {
            // The first pass records the write made inside startRoutine, before a frame has run;
            // later passes record the frame just before them. Putting kUntouched back each time
            // exposes a frame that writes nothing.
            if (target.localPosition() != kUntouched) written.push_back(target.localPosition());
            target.setLocalPosition(kUntouched);
            gun.frame();
            ++frames;
        }
        // The end action runs in the frame after the last write.
        ASSERT_EQ(static_cast<int>(written.size()), c.steps);
        EXPECT_EQ(frames, c.steps);
        EXPECT_EQ(target.localPosition(), kUntouched) << "the frame of the end action writes nothing";
        EXPECT_EQ(written.back(), c.to) << "the end value is written exactly";
        // The last write is left out because it is the end value and need not lie on the line: at
        // 0.1 s the seventh step would stand at 7 / 64 = 0.109 s. This also keeps the zero
        // duration out of the division.
        for (std::size_t k = 0; k + 1 < written.size(); ++k) {
            const float progress = static_cast<float>(k + 1) * gun.dt / c.time;
            EXPECT_NEAR(written[k].x, c.from.x + (c.to.x - c.from.x) * progress, 1e-5f) << "step " << k + 1;
            EXPECT_NEAR(written[k].y, c.from.y + (c.to.y - c.from.y) * progress, 1e-5f) << "step " << k + 1;
        }
        EXPECT_TRUE(handle.firstTimeRep);
        EXPECT_FALSE(handle.repPullBool);
    }
}

TEST(TimedMotion, TwelveFramesOfOneSixtiethCompleteAFifthOfASecondThoughTheirFloatSumFallsShort) {
    struct Case {
        float time, dt;
        int steps;
    } cases[] = {{0.2f, 1.0f / 60.0f, 12}, {0.3f, 1.0f / 60.0f, 18}, {0.6f, 0.1f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        GunDriver gun;
        gun.dt = c.dt;
        gun.load({});
        game::Repertir& handle = gun.handle();
        engine::Transform& target = gun.object("parts/pivot/cartridge").transform();
        handle.PrviReload = false;
        handle.startRoutine(handle.BulletIn(target, {0, 0, 0}, {1, 0, 0}, c.time));
        // With the step taken inside startRoutine this makes the full count, 12 for 0.2 s.
        // Comparing the short float sum directly with the duration would call for a thirteenth
        // step.
        gun.frames(c.steps - 1);
        EXPECT_EQ(target.localPosition().x, 1) << "the last step writes the end value";
        EXPECT_FALSE(handle.PrviReload);
        gun.frame();
        EXPECT_TRUE(handle.PrviReload) << "and the end action follows on the next frame";
    }
}

TEST(TimedMotion, TheReturnOfTheHandleLocksTheWeaponAndPlaysTheReleaseOnlyFromFarBack) {
    struct Case {
        float releasedAt;
        bool releaseSound;
    } cases[] = {{-0.47f, true}, {-1.8f, true}, {-0.46f, false}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.releasedAt);
        GunDriver gun;
        gun.dt = 1.0f / 64.0f;
        gun.load({});
        game::Repertir& handle = gun.handle();
        // The lock, the flags and the scroll values start opposite to what the end action leaves,
        // so the checks below cannot pass without it.
        handle.lockedTouch = true;
        handle.repRealeaseBool = false;
        handle.repPullBool = handle.repEndPlaySoundOnce = true;
        handle.scrollDistanceX = 1.8f;
        game::Repertir::scrollDeltaX = 0.5f;

        // The start value passed in decides the sound, and the limit is inclusive: -0.47 plays it
        // and -0.46 does not.
        handle.startRoutine(handle.MoveObject(handle.transform(), {c.releasedAt, 0, 0}, {0, 0, 0}, 0.125f));
        EXPECT_TRUE(gun.weapon().isOptions);
        gun.frames(7); // eight steps, the first inside the call
        EXPECT_TRUE(gun.weapon().isOptions) << "the end action comes one frame after the last step";
        EXPECT_TRUE(handle.lockedTouch);
        gun.frame();
        EXPECT_FALSE(gun.weapon().isOptions);
        EXPECT_FALSE(handle.lockedTouch);
        EXPECT_FALSE(handle.repPullBool);
        EXPECT_FALSE(handle.repEndPlaySoundOnce);
        EXPECT_TRUE(handle.repRealeaseBool);
        EXPECT_EQ(handle.scrollDistanceX, 0);
        EXPECT_EQ(game::Repertir::scrollDeltaX, 0);
        EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), c.releaseSound ? 1u : 0u);
    }
}

TEST(TimedMotion, RotateOkFreesTheHandleOnEveryFrameOfItsMotion) {
    GunDriver gun;
    gun.dt = 1.0f / 64.0f;
    GunConfig config;
    gun.load(config);
    game::Repertir& handle = gun.handle();
    engine::GameObject& lever = gun.object("parts/pivot/smoke");
    // An ordinary scene object serves as ok here, because the routine only has to turn its
    // transform.
    handle.ok = &lever;
    handle.lockedTouch = true;
    handle.startRoutine(handle.RotateOk(handle.transform(), Quaternion::identity(), Quaternion::aboutZ(40), 0.25f));
    EXPECT_TRUE(handle.lockedTouch) << "the starting call does not clear it";
    for (int k = 1; k <= 16; ++k) {
        // Set again before each frame, so that the frame itself has to clear it. Frames 1 to 15
        // carry the remaining steps, and frame 16 is the one after the last write.
        handle.lockedTouch = true;
        gun.frame();
        EXPECT_FALSE(handle.lockedTouch) << "frame " << k;
    }
    EXPECT_EQ(lever.transform().localRotation(), Quaternion::aboutZ(40));
    EXPECT_TRUE(handle.transform().localRotation() == Quaternion::identity()) << "its own transform is not turned";
}

} // namespace
} // namespace weapon_test
