// The recoil shotgun fired empty, loaded shell by shell and racked, fires again.
#include <gtest/gtest.h>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

struct ShotgunDriver : GunDriver {
    ShotgunDriver() : GunDriver(100) {
        dt = 0.02f;
        GunConfig c;
        c.family = Family::Shotgun;
        c.Count = 3;
        c.SetModeOfFire = 2;
        c.delayedTimeMain = 0.3f;
        load(c);
        frames(30);
    }
    void fire() {
        pressTrigger();
        frame();
        release();
        frames(50);
    }
    void moveTo(float x) {
        engine().input().queuePointerPosition(screenPointOf({x, kSlideAt.y, 0}));
        frame();
    }
    void rack() {
        pressAt(kSlideAt);
        frame();
        for (float x = kSlideAt.x; x > kSlideAt.x - 2.0f; x -= 0.1f) moveTo(x);
        for (float x = kSlideAt.x - 2.0f; x < kSlideAt.x + 0.05f; x += 0.1f) moveTo(x);
        release();
        frames(40);
    }
};

TEST(ShotgunReload, ARecoilShotgunFiredEmptyIsLoadedRackedAndFiresAgain) {
    ShotgunDriver gun;
    game::Prebacaj& w = gun.weapon();
    for (int i = 0; i < 4; ++i) gun.fire();
    EXPECT_EQ(gun.shots(), 3u);
    EXPECT_EQ(w.countt, 0);
    w.ShotGunReloadFull();
    gun.frames(60);
    EXPECT_EQ(w.countt, 3);
    EXPECT_FALSE(w.working);
    gun.fire();
    EXPECT_EQ(gun.shots(), 3u) << "nothing chambered yet";
    gun.rack();
    gun.fire();
    EXPECT_EQ(gun.shots(), 4u);
}

} // namespace
} // namespace weapon_test
