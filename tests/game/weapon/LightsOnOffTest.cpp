// The weapon light's three kinds of switch, worked by fingers: a picture that shows the state, a
// sliding button, and two buttons that swap.
#include <gtest/gtest.h>

#include "game/weapon/LightsOnOff.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Works LightsOnOff with queued touches in a loaded gun scene and checks the beam, the buttons,
// the state flag and the click sound. LightDriver builds a switch with a button and a separate
// beam, and LightSetup picks one of three kinds: a button shown or hidden with the state, a button
// that slides, or a pair that is flipped. touchSwitch queues the fingers and runs the frames in
// which the switch reacts. The sliding and the paired kinds stay silent, so their tests expect no
// clicks.
inline constexpr engine::Vector3 kSwitchAt{-4, -2, 0};
inline constexpr engine::Vector3 kButtonOn{0.2f, 0, 0}; // of the sliding button, local

struct LightSetup {
    bool inverseButton = false;
    bool sliding = false;
    bool twoButtons = false;
    // What is visible when the scene starts. secondActive has an effect only with twoButtons,
    // because the second button is not created otherwise.
    bool buttonActive = true, secondActive = false, beamActive = false;
};

struct LightDriver : GunDriver {
    explicit LightDriver(LightSetup p) {
        GunConfig config;
        config.tamper = [p](engine::Scene& s) {
            using detail::child;
            auto& click = detail::sound(s, *s.findByPath("sounds"), "light switch");
            engine::GameObject& sw = child(s, nullptr, "light switch");
            sw.transform().setLocalPosition(kSwitchAt);
            sw.addComponent<engine::BoxCollider>();
            engine::GameObject& button = child(s, &sw, "button");
            button.setActive(p.buttonActive);
            engine::GameObject& beam = child(s, nullptr, "beam");
            beam.setActive(p.beamActive);
            auto& light = sw.addComponent<game::LightsOnOff>();
            light.button = &button;
            light.imgLight = &beam;
            light.sound = &click;
            light.inverseButton = p.inverseButton;
            light.setttings.translate = p.sliding;
            light.setttings.EndPosT = kButtonOn;
            if (p.twoButtons) {
                engine::GameObject& second = child(s, &sw, "second button");
                second.setActive(p.secondActive);
                light.secondButton = &second;
            }
        };
        load(config);
    }
    game::LightsOnOff& light() { return *object("light switch").getComponent<game::LightsOnOff>(); }
    bool active(std::string_view path) { return object(path).activeSelf(); }
    // Counts plays, not distinct frames: the two-finger test switches twice within one frame and
    // expects 2 here.
    std::size_t clicks() const { return soundFrames("sounds/light switch").size(); }
    // Fingers that come down together on the switch, and lift a frame later.
    void touchSwitch(int fingers = 1) {
        // Both loops queue before a single frame runs, so the fingers land together and lift
        // together. Each needs an id of its own, counted from 1, to be told apart.
        for (int i = 0; i < fingers; ++i) engine().input().queueTouchBegin(i + 1, screenPointOf(kSwitchAt));
        frame();
        for (int i = 0; i < fingers; ++i) engine().input().queueTouchEnd(i + 1);
        frame();
    }
};

TEST(LightsOnOff, ATouchTurnsTheLightOnAndTheNextOffWithTheButtonShownOrHiddenAsSet) {
    for (bool inverse : {false, true}) {
        SCOPED_TRACE(inverse ? "inverse button" : "button");
        // The button has to start in the look that belongs to "off": hidden for the plain kind,
        // shown for the inverse kind. With inverse = true it goes shown, hidden, shown over the
        // two touches.
        LightDriver gun({.inverseButton = inverse, .buttonActive = inverse});
        EXPECT_FALSE(gun.light().isOn);
        gun.touchSwitch();
        EXPECT_TRUE(gun.light().isOn);
        EXPECT_TRUE(gun.active("beam"));
        EXPECT_EQ(gun.active("light switch/button"), !inverse);
        gun.touchSwitch();
        EXPECT_FALSE(gun.light().isOn);
        EXPECT_FALSE(gun.active("beam"));
        EXPECT_EQ(gun.active("light switch/button"), inverse);
        EXPECT_EQ(gun.clicks(), 2u);
    }
}

TEST(LightsOnOff, TwoFingersComingDownOnTheSwitchInOneFrameSwitchItTwice) {
    LightDriver gun({});
    // The weapon tracks one finger only; the switch's own rule shows with more.
    gun.engine().input().setMultiTouchEnabled(true);
    gun.touchSwitch(2);
    EXPECT_FALSE(gun.light().isOn);
    EXPECT_FALSE(gun.active("beam"));
    EXPECT_EQ(gun.clicks(), 2u);
}

TEST(LightsOnOff, AFingerThatSlidesOntoTheSwitchOrTheMouseDoesNothing) {
    LightDriver gun({});
    gun.engine().input().queueTouchBegin(1, gun.screenPointOf({-4, 0, 0}));
    gun.frame();
    // The move is given as the way travelled on the screen, hence the difference of two points.
    // The finger comes down 2 units above the switch and ends on it, but no touch begins there, so
    // nothing switches.
    gun.engine().input().queueTouchMove(1, gun.screenPointOf(kSwitchAt) - gun.screenPointOf({-4, 0, 0}));
    gun.frames(2);
    gun.engine().input().queueTouchEnd(1);
    gun.frame();
    gun.pressAt(kSwitchAt);
    gun.frame();
    gun.release();
    gun.frame();
    EXPECT_FALSE(gun.light().isOn);
    EXPECT_EQ(gun.clicks(), 0u);
}

TEST(LightsOnOff, ASlidingSwitchMovesItsButtonAndShowsTheBeamWithoutASound) {
    LightDriver gun({.sliding = true});
    engine::Transform& button = gun.object("light switch/button").transform();
    gun.touchSwitch();
    gun.frames(10);
    EXPECT_TRUE(gun.light().isOn);
    EXPECT_TRUE(gun.active("beam"));
    EXPECT_EQ(button.localPosition(), kButtonOn);
    gun.touchSwitch();
    // Checked before the frames that let the button slide back: the beam goes out with the touch
    // and does not wait for the motion to end.
    EXPECT_FALSE(gun.active("beam"));
    gun.frames(10);
    EXPECT_EQ(button.localPosition(), engine::Vector3{}) << "back where it stood at start";
    EXPECT_EQ(gun.clicks(), 0u);
}

TEST(LightsOnOff, ATwoButtonSwitchFlipsEachOfItsThreeObjectsFromWhereItStands) {
    // Both buttons start shown on purpose. Each object is flipped from its own state, so both
    // vanish together; a rule that showed one button and hid the other would fail here.
    LightDriver gun({.twoButtons = true, .buttonActive = true, .secondActive = true, .beamActive = false});
    gun.touchSwitch();
    EXPECT_FALSE(gun.active("light switch/button"));
    EXPECT_FALSE(gun.active("light switch/second button"));
    EXPECT_TRUE(gun.active("beam"));
    gun.touchSwitch();
    EXPECT_TRUE(gun.active("light switch/button"));
    EXPECT_TRUE(gun.active("light switch/second button"));
    EXPECT_FALSE(gun.active("beam"));
    EXPECT_FALSE(gun.light().isOn) << "the pair does not track the state";
    EXPECT_EQ(gun.clicks(), 0u);
}

} // namespace
} // namespace weapon_test
