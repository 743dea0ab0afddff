// The fire-mode selector lever: its positions, the texts it shows, the mode it sets, its click
// guard, and on an AK-47 the safe position that blocks the charging handle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/scene/MethodBinding.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Loads a gun with a selector lever whose fields are given as text, as a scene would hold them.
// startMode is the weapon's own mode, set apart from the lever's "setMode" field so that a test
// can make the two disagree. The modes seen here are 1 LOCK, 2 SEMI, 3 AUTO and 4 BURST.
struct SelectorDriver : GunDriver {
    explicit SelectorDriver(std::map<std::string, std::string> fields, int startMode = 3, Family family = Family::Rifle) {
        GunConfig config;
        config.family = family;
        config.SetModeOfFire = startMode;
        config.selector = true;
        config.selectorFields = std::move(fields);
        load(config);
        frames(30);
    }
    // A whole touch through the input path, so it meets the click guard and the touch switch. It
    // takes two frames, which count towards the guard's 0.4 s. Calling SetMode() instead stands
    // for the HUD's button.
    void tap() {
        pressAt(kSelectorAt);
        frame();
        release();
        frame();
    }
    std::string status() { return text("Canvas/status/rate status"); }
    // Folds the Euler angle into -180 to 180, so that a lever turned to -25 is read as -25 and not
    // as 335.
    float angle() {
        float z = object("selector").transform().rotation().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    std::size_t selectorClicks() const { return soundFrames("sounds/rate of fire").size(); }
    // Counts the lines reading "half" in the engine's trace; the three-position lever writes one
    // as it enters LOCK.
    std::size_t halfLines() const {
        std::size_t n = 0;
        for (auto* e : t.trace.all("log"))
            if (std::get<std::string>(*e->find("line")) == "half") ++n;
        return n;
    }
};

const std::map<std::string, std::string> kThreeWay = {
    {"numberOfPos", "3"}, {"pos1", "0"}, {"pos2", "20"}, {"pos3", "40"}, {"setMode", "3"}};

// The mode counts down from 3 to 1 and wraps to 3, while the lever turns through pos2 and pos3 and
// back to pos1. The text, the weapon's mode and the lever's own mode change on the tap; the angle
// is checked only once the turn is over.
TEST(FireRate, AThreePositionLeverStepsFromAutoToSemiToLockAndBackToAuto) {
    SelectorDriver gun(kThreeWay);
    game::Prebacaj& w = gun.weapon();
    EXPECT_EQ(gun.status(), "AUTO") << "shown at start from the weapon's mode";
    EXPECT_EQ(gun.selector().currentMode(), 3);
    struct Step {
        const char* text;
        int modeOfFire;
        float angle;
    } steps[] = {{"SEMI", 2, 20}, {"LOCK", 1, 40}, {"AUTO", 3, 0}};
    std::size_t n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        gun.tap();
        EXPECT_EQ(gun.selectorClicks(), ++n);
        EXPECT_EQ(gun.status(), s.text);
        EXPECT_EQ(w.modeOfFire, s.modeOfFire);
        EXPECT_EQ(gun.selector().currentMode(), s.modeOfFire);
        gun.frames(30); // past the 0.2 s turn and the 0.4 s guard
        EXPECT_NEAR(gun.angle(), s.angle, 1e-3f);
    }
    EXPECT_EQ(gun.halfLines(), 1u) << "logged on entering LOCK";
    EXPECT_EQ(gun.t.services.log.debugLines(), std::vector<std::string>{"half"}) << "a line for the developer, not the player";
}

// pos1 is the fire position and pos2 is LOCK, with "setMode" naming the fire mode. Two rounds show
// that the lever comes back to the same mode and angle, with a click on each of the four taps.
// Unlike the three-position lever, this one logs nothing on LOCK.
TEST(FireRate, ATwoPositionLeverAlternatesBetweenLockAndItsFireMode) {
    struct Case {
        int setMode;
        const char* fireText;
    } cases[] = {{3, "AUTO"}, {2, "SEMI"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fireText);
        SelectorDriver gun({{"numberOfPos", "2"}, {"pos1", "0"}, {"pos2", "-25"}, {"setMode", std::to_string(c.setMode)}},
                           c.setMode);
        game::Prebacaj& w = gun.weapon();
        EXPECT_EQ(gun.status(), c.fireText);
        for (int round = 0; round < 2; ++round) {
            gun.tap();
            EXPECT_EQ(gun.status(), "LOCK");
            EXPECT_EQ(w.modeOfFire, 1);
            gun.frames(30);
            EXPECT_NEAR(gun.angle(), -25.0f, 1e-3f);
            gun.tap();
            EXPECT_EQ(gun.status(), c.fireText);
            EXPECT_EQ(w.modeOfFire, c.setMode);
            gun.frames(30);
            EXPECT_NEAR(gun.angle(), 0.0f, 1e-3f);
        }
        EXPECT_EQ(gun.selectorClicks(), 4u);
        EXPECT_EQ(gun.halfLines(), 0u);
    }
}

TEST(FireRate, ASecondTapWithinFourTenthsOfASecondIsRefused) {
    SelectorDriver gun(kThreeWay);
    gun.tap();
    ASSERT_EQ(gun.status(), "SEMI");
    // With the first tap's two frames this makes twelve, about 0.2 s, so the second tap falls well
    // inside the guard.
    gun.frames(10);
    gun.tap();
    EXPECT_EQ(gun.status(), "SEMI");
    EXPECT_EQ(gun.selectorClicks(), 1u) << "refused without a sound";
    EXPECT_EQ(gun.weapon().modeOfFire, 2);
    gun.frames(30);
    EXPECT_FALSE(gun.selector().clickDisabled());
    gun.tap();
    EXPECT_EQ(gun.status(), "LOCK");
}

// The AUTO stop has no field of its own: it is the place where the lever stands in the scene. The
// order of stops is not the order of the mode numbers, since BURST is 4 but comes between SEMI at
// 2 and AUTO at 3.
TEST(FireRate, AFourStopSlidingLeverStepsFromLockThroughSemiAndBurstToAutoAndBackToLock) {
    SelectorDriver gun({{"isRotationType", "false"},
                        {"isTranslateType", "true"},
                        {"numberOfPos", "4"},
                        {"endTrans", "1 0.5 0"},
                        {"semiTrans", "1.3 0.5 0"},
                        {"burstTrans", "1.6 0.5 0"},
                        {"setMode", "3"}});
    game::Prebacaj& w = gun.weapon();
    EXPECT_EQ(gun.status(), "AUTO");
    struct Step {
        const char* text;
        int modeOfFire;
        float x;
    } steps[] = {{"LOCK", 1, 1}, {"SEMI", 2, 1.3f}, {"BURST", 4, 1.6f}, {"AUTO", 3, kSelectorAt.x}, {"LOCK", 1, 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        gun.selector().SetMode(); // the HUD's button, as a tap does
        EXPECT_EQ(gun.status(), s.text);
        EXPECT_EQ(w.modeOfFire, s.modeOfFire);
        // Ten frames are about 0.17 s, less than the 0.4 s guard, so these presses also depend on
        // the sliding switch ignoring it.
        gun.frames(10); // past the 0.1 s slide
        EXPECT_NEAR(gun.object("selector").transform().localPosition().x, s.x, 1e-4f);
    }
}

TEST(FireRate, ASlidingLeverSwitchesOnEveryButtonPressButItsTapsAreStillGuarded) {
    SelectorDriver gun({{"isRotationType", "false"}, {"isTranslateType", "true"}, {"endTrans", "2 0 0"}, {"setMode", "3"}});
    game::FireRate& lever = gun.selector();
    game::Prebacaj& w = gun.weapon();
    EXPECT_EQ(lever.startTrans, kSelectorAt) << "taken from the lever";
    lever.SetMode(); // the HUD's button
    EXPECT_EQ(gun.status(), "LOCK");
    EXPECT_EQ(w.modeOfFire, 1);
    // Just one frame passes between the two presses, far inside both the guard and the 0.1 s
    // slide; the second press must turn the lever back while it is still moving.
    gun.frame();
    lever.SetMode();
    EXPECT_EQ(gun.status(), "AUTO") << "the sliding switch ignores the guard";
    EXPECT_EQ(w.modeOfFire, 3);
    gun.frames(10);
    EXPECT_EQ(gun.object("selector").transform().localPosition(), kSelectorAt);
    EXPECT_EQ(gun.selectorClicks(), 0u) << "a sliding lever makes no sound";

    // Lets any guard run out first, so that this tap is accepted and the lever goes to LOCK.
    gun.frames(30);
    gun.tap();
    EXPECT_EQ(gun.status(), "LOCK");
    gun.frames(10);
    EXPECT_EQ(gun.object("selector").transform().localPosition(), (engine::Vector3{2, 0, 0}));
    gun.tap();
    EXPECT_EQ(gun.status(), "LOCK") << "a tap within the guard is refused";
}

// A turning lever switches only with two or three positions. With 1 or 4 its own mode stays equal
// to the number of positions, and the weapon's mode, the text and the sound are untouched, yet the
// tap still disables clicks for a while.
TEST(FireRate, ALeverWithOneOrFourPositionsOnlyStartsTheGuard) {
    for (const char* positions : {"1", "4"}) {
        SCOPED_TRACE(positions);
        SelectorDriver gun({{"numberOfPos", positions}, {"pos1", "0"}, {"pos2", "20"}, {"setMode", "3"}});
        gun.tap();
        EXPECT_EQ(gun.selectorClicks(), 0u);
        EXPECT_EQ(gun.status(), "AUTO");
        EXPECT_EQ(gun.weapon().modeOfFire, 3);
        EXPECT_EQ(gun.selector().currentMode(), std::stoi(positions));
        EXPECT_TRUE(gun.selector().clickDisabled());
        gun.frames(30);
        EXPECT_FALSE(gun.selector().clickDisabled());
    }
}

// The weapon starts in mode 1 but the lever's fire mode is 2, so no text is written at start and
// the scene's "MODE" remains. The first tap moves the lever from fire to LOCK, although the weapon
// was on LOCK already.
TEST(FireRate, AWeaponStartingOnLockKeepsTheScenesTextUntilTheFirstSwitch) {
    SelectorDriver gun({{"numberOfPos", "2"}, {"pos1", "0"}, {"pos2", "20"}, {"setMode", "2"}}, 1);
    EXPECT_EQ(gun.status(), "MODE");
    gun.tap();
    EXPECT_EQ(gun.status(), "LOCK") << "the lever starts in its fire position, whatever the weapon";
}

// DisableTouch as a scene's control calls it, by name with its argument.
void disableTouch(engine::GameObject& lever, bool on) {
    const auto bound = engine::bindMethod(lever, "DisableTouch", false);
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    ASSERT_EQ(bound.size(), 1u);
    ASSERT_TRUE(engine::callBoundMethod(lever, bound[0], on, true));
}

TEST(FireRate, WhileTouchIsDisabledTapsAreIgnoredButTheButtonStillSwitches) {
    SelectorDriver gun(kThreeWay);
    disableTouch(gun.object("selector"), true);
    gun.tap();
    EXPECT_EQ(gun.status(), "AUTO");
    gun.selector().SetMode();
    EXPECT_EQ(gun.status(), "SEMI");
    // Half a second outlasts the 0.4 s guard, so whether the next tap works depends only on the
    // touch switch.
    gun.frames(30);
    disableTouch(gun.object("selector"), false);
    gun.tap();
    EXPECT_EQ(gun.status(), "LOCK");
}

// Each case renames one object the lever needs, so that looking it up fails. The click is sought
// by its path and the status text by its name alone, which is why the two messages are worded
// differently.
TEST(FireRate, ASelectorWithoutItsClickOrItsStatusTextIsAContentErrorNamingThem) {
    struct Case {
        const char* name;
        std::function<void(engine::Scene&)> tamper;
        std::string message;
    } cases[] = {
        {"click", [](engine::Scene& s) { s.findByPath("sounds/rate of fire")->setName("gone"); },
         "no object at path sounds/rate of fire in scene AK-47, needed by FireRate; add it to the scene file"},
        {"status", [](engine::Scene& s) { s.findByPath("Canvas/status/rate status")->setName("gone"); },
         "no object named \"rate status\" in scene AK-47, needed by FireRate; add it to the scene file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        GunConfig config;
        config.selector = true;
        config.tamper = c.tamper;
        // The scene is only registered here and loaded inside the try, because the error has to
        // come from the loading itself and not from the first tap.
        gun.setScenes({config});
        try {
            gun.loadIndex(0);
            ADD_FAILURE() << "no content error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// --- the AK-47's safety blocks the charging handle

struct AkDriver : DragDriver {
    explicit AkDriver(float limitValue) : DragDriver(config(limitValue)) {}
    // Static because the constructor calls it to build the argument for DragDriver, before the
    // base exists. The limit value is how far LOCK moves the handle's rear bound forward: 1 takes
    // it from 1.8 behind the seat to 0.8, and 0 leaves it alone.
    static GunConfig config(float limitValue) {
        GunConfig c;
        c.selector = true;
        c.selectorFields = {{"numberOfPos", "2"}, {"pos1", "0"},      {"pos2", "20"},
                            {"setMode", "3"},     {"isAk47", "true"}, {"AkHorLimitValue", std::to_string(limitValue)}};
        return c;
    }
    // One switch is enough, as a two-position lever starts in its fire position. The wait lets the
    // guard run out, so that a later SetMode() on this turning lever is not refused.
    void toLock() {
        selector().SetMode();
        frames(30);
        ASSERT_EQ(weapon().modeOfFire, 1);
    }
};

TEST(SelectorLock, LockRaisesTheHandlesTravelBoundAndLeavingItRestoresIt) {
    AkDriver gun(1.0f);
    game::Repertir& handle = gun.handle();
    EXPECT_TRUE(handle.isAk47) << "copied from the selector";
    EXPECT_FLOAT_EQ(handle.moveMinAndMaxLimit.x, kSlideAt.x - 1.8f);
    gun.toLock();
    EXPECT_FLOAT_EQ(handle.moveMinAndMaxLimit.x, kSlideAt.x - 0.8f);
    gun.grab();
    // The drag asks for 2.0 back and is held at 0.8, so no round is thrown and the count stays at
    // 30.
    gun.dragTo(kSlideAt.x - 2.0f);
    EXPECT_FLOAT_EQ(gun.x(), kSlideAt.x - 0.8f) << "held short of the eject point";
    EXPECT_EQ(gun.weapon().countt, 30);
    gun.letGo();
    gun.frames(40);
    gun.selector().SetMode();
    EXPECT_FLOAT_EQ(handle.moveMinAndMaxLimit.x, kSlideAt.x - 1.8f);
}

TEST(SelectorLock, OnLockNoStrokeEventEjectsFeedsSoundsOrReadiesTheWeapon) {
    AkDriver gun(0.0f); // the bound stays where it was, so the whole stroke is reachable
    game::Prebacaj& w = gun.weapon();
    gun.toLock();
    // Cleared by hand, so that a stroke which readied the weapon would show.
    w.readyToFire = false;
    gun.grab();
    // Held at the usual bound of 1.8, this pull still passes the 1.5 at which a round is out when
    // the gun is off LOCK, so it is the lock and not the bound that stops the ejection.
    gun.dragTo(kSlideAt.x - 2.0f);
    gun.dragTo(kSlideAt.x + 0.5f);
    EXPECT_EQ(gun.x(), kSlideAt.x);
    EXPECT_EQ(w.countt, 30);
    EXPECT_FALSE(w.readyToFire);
    EXPECT_TRUE(gun.object("parts/pivot/cartridge").activeSelf());
    EXPECT_EQ(gun.soundFrames("sounds/rep pull").size(), 0u);
    EXPECT_EQ(gun.soundFrames("sounds/rep release").size(), 0u);
    EXPECT_EQ(gun.soundFrames("sounds/eject shell sound main").size(), 0u);
    EXPECT_FALSE(gun.handle().repPullBool) << "a chambered round blocks even the arming";
    gun.letGo();
    gun.frames(40);
}

// Ejects the chambered round first and only then goes to LOCK with the handle still held, since on
// LOCK the round could not be thrown. The release then neither feeds a cartridge nor starts the
// return, but it must still leave the touch unlocked so that the handle can be taken again.
TEST(SelectorLock, OnLockAnEmptyChamberKeepsTheHandleWhereItWasLetGo) {
    AkDriver gun(0.0f);
    game::Prebacaj& w = gun.weapon();
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.5f); // past the eject point: the chambered round is out
    ASSERT_EQ(w.countt, 29);
    ASSERT_FALSE(gun.object("parts/pivot/cartridge").activeSelf());
    gun.selector().SetMode(); // the HUD's button, while the finger holds the handle
    ASSERT_EQ(w.modeOfFire, 1);
    gun.letGo();
    gun.frames(40);
    EXPECT_FLOAT_EQ(gun.x(), kSlideAt.x - 1.5f) << "no return motion";
    EXPECT_FALSE(gun.handle().lockedTouch);
    EXPECT_FALSE(gun.object("parts/pivot/cartridge").activeSelf());

    // Off LOCK the next release feeds and returns as usual.
    gun.frames(30);
    gun.selector().SetMode();
    // No drag is needed between the grab and the release: the handle still stands 1.5 back, and
    // letting go off LOCK is what feeds the cartridge and sends it home.
    gun.grab();
    gun.letGo();
    gun.frames(40);
    EXPECT_EQ(gun.x(), kSlideAt.x);
    EXPECT_TRUE(gun.object("parts/pivot/cartridge").activeSelf());
}

// The counterpart of the chambered case, where the same flag stays false on LOCK. Here the pull
// sets repPullBool, and the count stays at 30 because there is no round to throw out.
TEST(SelectorLock, OnLockAPullWithNothingChamberedStillArmsTheFeed) {
    AkDriver gun(0.0f);
    game::Repertir& handle = gun.handle();
    handle.PrviReload = false; // as after an empty magazine went in
    gun.toLock();
    gun.grab();
    gun.dragTo(kSlideAt.x - 1.4f);
    EXPECT_TRUE(handle.repPullBool);
    EXPECT_EQ(gun.weapon().countt, 30);
    gun.letGo();
    gun.frames(40);
}

} // namespace
} // namespace weapon_test
