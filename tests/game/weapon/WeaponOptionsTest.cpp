// The options of a gun scene: slow motion from the slider, and the smoke, vibration and shake
// toggles, each stored in the preference store and restored by the next scene.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Checks how stored preferences shape a gun scene and how the option controls write them back.
// Values stored before load are read at set-up; later changes go through a control and then its
// listener, which the tests call by hand, and loading the scene again shows what was kept. The
// slow-motion factor reaches the fire delay, the clip speed and the pitch by different rules,
// while the toggles end in weapon flags. The helpers look components up by path, so a call after a
// reload finds those of the new scene.
engine::AnimationState& fireState(GunDriver& gun) {
    return *gun.object("parts").getComponent<engine::Animation>()->state(gun.weapon().NameOfGun + " fire");
}
engine::AudioSource& report(GunDriver& gun) { return *gun.object("sounds/fire").getComponent<engine::AudioSource>(); }
engine::Slider& slowMotion(GunDriver& gun) { return *gun.object("Canvas/menu/back/slider").getComponent<engine::Slider>(); }
engine::Toggle& toggle(GunDriver& gun, std::string_view name) {
    return *gun.object("Canvas/menu/back/" + std::string(name)).getComponent<engine::Toggle>();
}

TEST(SlowMotion, TheStoredFactorStretchesTheDelaySlowsTheClipAndSetsThePitchAtSetUp) {
    // The pitch follows 1 / factor only below 2, as in 1 / 1.9 = 0.526, and stays at 0.6 from 2
    // up. The delay and the clip speed have no such break: at factor 4 the delay is 0.48 s and the
    // clip runs at a quarter of its speed.
    struct Case {
        std::optional<float> stored;
        float factor;
        float pitch;
    } cases[] = {
        {std::nullopt, 1, 1}, // 0.0, raised to the slider's minimum
        {1.0f, 1, 1},
        {1.9f, 1.9f, 1 / 1.9f},
        {2.0f, 2, 0.6f},
        {3.0f, 3, 0.6f},
        {4.0f, 4, 0.6f},
        {10.0f, 4, 0.6f}, // clamped by the slider
        {std::numeric_limits<float>::quiet_NaN(), 1, 1}, // not finite: as if absent
        {std::numeric_limits<float>::infinity(), 1, 1},
        {-std::numeric_limits<float>::infinity(), 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        GunDriver gun;
        // Stored before load because set-up reads it. The first case leaves the key absent instead
        // of storing a zero.
        if (c.stored) gun.t.services.prefs.setFloat("slider", *c.stored);
        gun.load({});
        game::Prebacaj& w = gun.weapon();
        EXPECT_EQ(w.sliderValue(), c.factor);
        EXPECT_FLOAT_EQ(w.delayedTime, 0.12f * c.factor);
        EXPECT_FLOAT_EQ(fireState(gun).speed(), 1 / c.factor);
        EXPECT_FLOAT_EQ(report(gun).pitch, c.pitch);
        EXPECT_FLOAT_EQ(fireState(gun).time(), 0.0001f) << "the model shows the fire clip's first pose";
    }
}

TEST(SlowMotion, AShotAtFactorThreeIsSlowedThroughout) {
    GunDriver gun;
    gun.t.services.prefs.setFloat("slider", 3.0f);
    gun.load({});
    gun.pressTrigger();
    gun.frames(60);
    const auto shots = gun.soundFrames("sounds/fire");
    ASSERT_GE(shots.size(), 2u);
    // The delay is 0.12 * 3 = 0.36 s, and 0.36 * 60 = 21.6 frames, so the next shot falls on the
    // 22nd.
    EXPECT_EQ(shots[1] - shots[0], 22u) << "0.36 s between shots at 60 fps";
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("clip", "parts")[0]->find("speed")), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("particle", "shells")[0]->find("speed")), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("sound", "sounds/fire")[0]->find("pitch")), 0.6f);
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("sound", "sounds/fire")[0]->find("volume")), 0.7f);
}

TEST(SlowMotion, AStoredNanLeavesTheGunFiringAtFullSpeed) {
    GunDriver gun;
    gun.t.services.prefs.setFloat("slider", std::numeric_limits<float>::quiet_NaN());
    gun.load({});
    gun.pressTrigger();
    gun.frames(30);
    const auto shots = gun.soundFrames("sounds/fire");
    ASSERT_GE(shots.size(), 2u);
    // 0.12 * 60 = 7.2 frames, rounded up to 8. A NaN in the delay would make time comparisons
    // false, so it must be dropped before it gets there.
    EXPECT_EQ(shots[1] - shots[0], 8u) << "0.12 s between shots at 60 fps";
}

TEST(SlowMotion, TheSliderClampsNanToItsMinimum) {
    GunDriver gun;
    gun.load({});
    engine::Slider& slider = slowMotion(gun);
    // NaN compares false with both limits, so a clamp built on ordinary less-than tests alone
    // would let it through.
    slider.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), slider.minValue);
}

// The set-up leaves the report at 0.6 for a factor of 2 or more; the revolver's shot sets 1/s.
TEST(SlowMotion, TheRevolversShotSetsItsOwnPitchAndSpeedsAndPlaysAtFullVolume) {
    GunDriver gun;
    gun.t.services.prefs.setFloat("slider", 3.0f);
    GunConfig config;
    config.family = Family::Revolver;
    config.Count = 5;
    gun.load(config);
    ASSERT_FLOAT_EQ(report(gun).pitch, 0.6f);
    gun.frames(30);
    gun.pressTrigger();
    gun.frame();
    gun.release();
    gun.frames(30);
    const auto reports = gun.events("sound", "sounds/fire");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<double>(*reports[0]->find("pitch")), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(std::get<double>(*reports[0]->find("volume")), 1.0);
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("clip", "parts")[0]->find("speed")), 1.0f / 3.0f);
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("animator", "parts/pivot/lrc1_bure").back()->find("speed")), 1.0f / 3.0f);
    // The smoke runs at 2 / factor, twice the speed of the clip.
    EXPECT_DOUBLE_EQ(std::get<double>(*gun.events("particle", "parts/pivot/smoke")[0]->find("speed")), 2.0f / 3.0f);
}

TEST(SlowMotion, MovingTheSliderKeepsTheLastPitchBelowTwoUntilTheSceneIsLoadedAgain) {
    GunDriver gun;
    gun.load({});
    game::Prebacaj& w = gun.weapon();
    struct Step {
        float factor;
        float pitch;
    } steps[] = {{1.9f, 1 / 1.9f}, {2.0f, 1 / 1.9f}, {4.0f, 1 / 1.9f}, {1.0f, 1.0f}, {4.0f, 1.0f}};
    // SetTime changes the pitch only for factors below 2, so 2.0 and the first 4.0 keep the 1 /
    // 1.9 of the first step, and the last 4.0 keeps the 1.0 set just before it.
    for (const Step& s : steps) {
        slowMotion(gun).setValue(s.factor);
        w.SetTime(); // the slider's listener
        EXPECT_FLOAT_EQ(w.delayedTime, 0.12f * s.factor);
        EXPECT_FLOAT_EQ(fireState(gun).speed(), 1 / s.factor);
        EXPECT_FLOAT_EQ(report(gun).pitch, s.pitch);
        EXPECT_EQ(gun.t.services.prefs.getFloat("slider", 0), s.factor);
    }
    // Set-up applies its own pitch rule to the stored 4, which gives 0.6 where the slider had left
    // 1.0; the delay is 0.12 * 4 in both.
    gun.loadIndex(0);
    EXPECT_FLOAT_EQ(report(gun).pitch, 0.6f);
    EXPECT_FLOAT_EQ(gun.weapon().delayedTime, 0.48f);
}

TEST(WeaponOptions, EachToggleIsStoredAndTheNextSceneStartsWithIt) {
    struct Case {
        const char* toggle;
        const char* key;
        void (game::Prebacaj::*apply)();
        bool defaultOn;
        // Reads the flag from the current weapon. shake is static and outlives a scene, so for
        // that case the toggle's state is the clearer sign of a restore.
        std::function<bool(GunDriver&)> flag;
    } cases[] = {
        {"Smoke", "fx fog smoke and other", &game::Prebacaj::SetOptionSmoke, true, [](GunDriver& g) { return g.weapon().smoke; }},
        {"Vibration", "vibrate", &game::Prebacaj::SetOptionVibrate, false, [](GunDriver& g) { return g.weapon().vibrate; }},
        {"Shake", "sensor acrlmt", &game::Prebacaj::SetOptionShake, false, [](GunDriver&) { return game::Prebacaj::shake; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        GunDriver gun;
        gun.load({});
        EXPECT_EQ(toggle(gun, c.toggle).isOn(), c.defaultOn);
        EXPECT_EQ(c.flag(gun), c.defaultOn);
        // Switches both ways and ends opposite to the default, so the next scene cannot pass by
        // falling back on its default.
        for (bool on : {!c.defaultOn, c.defaultOn, !c.defaultOn}) {
            toggle(gun, c.toggle).setIsOn(on);
            (gun.weapon().*c.apply)(); // the toggle's listener
            EXPECT_EQ(c.flag(gun), on);
            // The fallback of -1 is neither of the stored values, so a missing key fails here.
            EXPECT_EQ(gun.t.services.prefs.getInt(c.key, -1), on ? 1 : 0);
        }
        gun.loadIndex(0);
        EXPECT_EQ(toggle(gun, c.toggle).isOn(), !c.defaultOn);
        EXPECT_EQ(c.flag(gun), !c.defaultOn);
    }
}

TEST(WeaponOptions, OnlyAStoredOneTurnsAnOptionOn) {
    // 2 and -1 leave the options off, so a stored number has to equal 1 and not merely be
    // non-zero. Smoke is on when nothing is stored, yet these values turn it off too.
    for (int stored : {0, 2, -1}) {
        GunDriver gun;
        for (const char* key : {"fx fog smoke and other", "vibrate", "sensor acrlmt"}) gun.t.services.prefs.setInt(key, stored);
        gun.load({});
        EXPECT_FALSE(gun.weapon().smoke) << stored;
        EXPECT_FALSE(toggle(gun, "Smoke").isOn());
        EXPECT_FALSE(gun.weapon().vibrate);
        EXPECT_FALSE(game::Prebacaj::shake);
    }
}

TEST(WeaponOptions, SmokeOffLeavesTheMuzzleClearAndVibrationOnShakesEveryShot) {
    GunDriver gun(100);
    gun.t.services.prefs.setInt("fx fog smoke and other", 0);
    gun.t.services.prefs.setInt("vibrate", 1);
    gun.load({});
    gun.pressTrigger();
    // Shots come 8 frames apart, on frames 1, 9 and 17, so 24 frames end just before a fourth.
    gun.frames(24); // three shots
    ASSERT_EQ(gun.shots(), 3u);
    EXPECT_EQ(gun.events("particle", "parts/pivot/smoke").size(), 0u);
    EXPECT_EQ(gun.events("particle", "parts/pivot/flash").size(), 3u);
    int vibrations = 0;
    for (auto& call : gun.t.services.bridge.calls())
        if (call.method == "vibrate") {
            // The argument has to match in type as well as in value, hence the explicit 64-bit
            // integer.
            EXPECT_EQ(call.args, std::vector<engine::BridgeValue>{std::int64_t{50}});
            ++vibrations;
        }
    EXPECT_EQ(vibrations, 3);
}

TEST(WeaponOptions, DisableTouchLocksTheWeaponAndReleasesIt) {
    GunDriver gun;
    gun.load({});
    gun.weapon().DisableTouch(true);
    gun.pressTrigger();
    // Without the lock, 20 frames would be enough for three shots.
    gun.frames(20);
    EXPECT_EQ(gun.shots(), 0u);
    EXPECT_TRUE(gun.weapon().CanFire) << "the trigger stays held";
    gun.weapon().DisableTouch(false);
    // One frame is enough because CanFire is still set from the held trigger; no new press is
    // needed.
    gun.frame();
    EXPECT_EQ(gun.shots(), 1u);
}

} // namespace
} // namespace weapon_test
