// The recoil shotgun fired empty, loaded shell by shell and racked, fires again.
#include <gtest/gtest.h>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Takes a three-round shotgun through firing empty, loading and racking, and shows that loaded
// shells alone do not let it fire until a rack has chambered one.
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
        // 50 frames of 0.02 s are 1 s, well over the 0.3 s delay, so the delay does not hold back
        // the next pull.
        frames(50);
    }
};

TEST(ShotgunReload, ARecoilShotgunFiredEmptyIsLoadedRackedAndFiresAgain) {
    ShotgunDriver gun;
    game::Prebacaj& w = gun.weapon();
    // The fourth pull finds the gun empty, so the shots stay at three.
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
