// The over-under's break action on the shipped scene, frame by frame: the top lever over before
// the barrels move, the barrels falling open from rest to their stop, the fired hull thrown at the
// stop and not before while the live shell is only lifted, a shell pushed into its chamber, the
// barrels snapping shut with the lever back at the lock; and what each pull of the one selective
// trigger does as the gun stands.
#include "game/weapon/BreakAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/services/RecordingServices.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"

namespace {

using game::BreakAction;
using Shell = game::BreakAction::Shell;

constexpr float kFrame = 1.0f / 60;

struct Double {
    engine::RecordingServices services;
    engine::Engine e{services.services()};
    BreakAction* action = nullptr;
    game::Prebacaj* weapon = nullptr;

    Double() {
        testing_support::shippedContent().registry().resetClassState();
        testing_support::startShipped(e);
        services.prefs.setInt("bullets", 100);
        e.loadSceneNow(e.buildIndexOf("Over-Under"));
        frames(30);
        action = e.findByPath("parts/pivot/barrels")->getComponent<BreakAction>();
        weapon = e.findWithTag("tr")->getComponent<game::Prebacaj>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    engine::GameObject& find(const std::string& path) { return *e.findByPath(path); }
    // The barrels' turn about the hinge as drawn, degrees (negative: muzzles down).
    float drawnAngle() {
        float z = find("parts/pivot/barrels").transform().localRotation().eulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    float leverLength() { return find("parts/pivot/top lever").transform().localScale().x; }
    bool thrown(const char* chamber) {
        return find(std::string("parts/pivot/barrels/") + chamber + " chamber/ejected").getComponent<engine::ParticleSystem>()->isPlaying();
    }
    engine::GameObject& shell(const char* chamber, const char* which = "shell") {
        return find(std::string("parts/pivot/barrels/") + chamber + " chamber/" + which);
    }
};

TEST(BreakAction, TheLeverGoesOverFirstThenTheBarrelsFallOpenAndThrowOutOnlyTheFiredHull) {
    Double d;
    d.weapon->FireClick(); // the lower barrel fires: its hull stays in until the gun is opened
    d.frames(30);
    ASSERT_EQ(d.action->chambers[1].shell, Shell::Fired);
    ASSERT_EQ(d.action->chambers[0].shell, Shell::Live);
    EXPECT_FALSE(d.shell("lower", "hull").activeSelf()) << "shut, the chambers are out of sight";

    const float open = d.action->openAngle, fall = d.action->openTime, swing = d.action->leverTime;
    const float rest = d.leverLength(), seat = d.shell("upper").transform().localPosition().x;
    d.action->Open();
    float before = 0;
    int stopFrame = 0;
    for (int f = 1; f <= 40; ++f) {
        d.frames(1);
        SCOPED_TRACE("frame " + std::to_string(f));
        const float t = f * kFrame - swing; // seconds since the lever came over
        const float angle = d.drawnAngle();
        if (t < 0) {
            // The lever swings over at a steady rate; the barrels stay locked until it is over.
            EXPECT_NEAR(angle, 0, 1e-3f);
            EXPECT_NEAR(d.leverLength(), rest * (1 - (1 - d.action->leverSwing) * (f * kFrame / swing)), 1e-3f);
        } else {
            EXPECT_NEAR(d.leverLength(), rest * d.action->leverSwing, 1e-4f);
            // From rest under their weight: the angle grows with the square of the time.
            const float s = std::min(1.0f, t / fall);
            EXPECT_NEAR(angle, open * s * s, 0.05f);
        }
        EXPECT_LE(angle, before + 1e-4f) << "only ever further open";
        EXPECT_GE(angle, open - 1e-3f) << "never past the stop";
        before = angle;
        const bool atStop = std::abs(angle - open) < 1e-3f;
        if (atStop && !stopFrame) stopFrame = f;
        // The ejector kicks at the stop, not before; the live shell's ejector does not.
        EXPECT_EQ(d.thrown("lower"), atStop && f - stopFrame < 30);
        EXPECT_FALSE(d.thrown("upper"));
    }
    ASSERT_GT(stopFrame, 0);
    EXPECT_EQ(stopFrame, static_cast<int>(std::ceil((swing + fall) / kFrame - 1e-3f)));
    EXPECT_EQ(d.action->chambers[1].shell, Shell::Empty);
    EXPECT_FALSE(d.shell("lower", "hull").activeSelf());
    EXPECT_EQ(d.action->chambers[0].shell, Shell::Live);
    EXPECT_TRUE(d.shell("upper").activeSelf());
    EXPECT_NEAR(d.shell("upper").transform().localPosition().x, seat - d.action->lift, 1e-4f) << "lifted by the extractor";
    EXPECT_EQ(d.weapon->countt, 1);
    EXPECT_EQ(d.action->stage(), BreakAction::Stage::Open);
}

TEST(BreakAction, AShellSlidesIntoItsChamberAndTheBarrelsSnapShutWithTheLeverBackAtTheLock) {
    Double d;
    d.weapon->FireClick();
    d.frames(30);
    d.weapon->FireClick();
    d.frames(30);
    d.action->Open();
    d.frames(30);
    ASSERT_EQ(d.weapon->countt, 0);
    const float rest = d.shell("lower").transform().localPosition().x + d.action->lift; // seated
    ASSERT_TRUE(d.action->LoadChamber(1));
    EXPECT_EQ(d.weapon->countt, 1) << "counted as it goes in";
    EXPECT_FALSE(d.action->LoadChamber(1)) << "a chamber holds one";
    const float end = rest - d.action->lift; // held proud by the extractor until the gun shuts
    const int loadFrames = static_cast<int>(std::ceil(d.action->loadTime / kFrame));
    float last = -1e9f;
    for (int f = 1; f <= loadFrames + 2; ++f) {
        d.frames(1);
        SCOPED_TRACE("frame " + std::to_string(f));
        const float x = d.shell("lower").transform().localPosition().x;
        if (f <= loadFrames) {
            EXPECT_GT(x, last) << "only ever further in";
        }
        EXPECT_LE(x, end + 1e-4f) << "no deeper than the extractor holds it";
        if (f < loadFrames) {
            EXPECT_LT(x, end - 1e-3f) << "still on its way";
        }
        last = x;
    }
    EXPECT_NEAR(d.shell("lower").transform().localPosition().x, rest - d.action->lift, 1e-4f);

    const float open = d.drawnAngle();
    const float swung = d.leverLength();
    d.action->Close();
    const int shutFrames = static_cast<int>(std::ceil(d.action->closeTime / kFrame - 1e-3f));
    for (int f = 1; f <= shutFrames + 3; ++f) {
        d.frames(1);
        SCOPED_TRACE("frame " + std::to_string(f));
        const float s = std::min(1.0f, f * kFrame / d.action->closeTime);
        EXPECT_NEAR(d.drawnAngle(), open * (1 - s), 0.05f) << "a steady snap";
        const bool locked = f >= shutFrames;
        EXPECT_EQ(d.action->stage() == BreakAction::Stage::Closed, locked);
        // The lever stays over until the bolt is home, then springs back; shut, the shells are out of sight.
        EXPECT_NEAR(d.leverLength(), locked ? swung / d.action->leverSwing : swung, 1e-4f);
        EXPECT_EQ(d.shell("lower").activeSelf(), !locked);
    }
    d.weapon->FireClick();
    d.frames(1);
    EXPECT_EQ(d.action->chambers[1].shell, Shell::Fired) << "the shell loaded fires";
}

// Each case puts the gun in a state and pulls the trigger once: what fired, whether it clicked,
// and the chambers after.
TEST(BreakAction, EachPullOfTheSelectiveTriggerDoesWhatTheGunAsItStandsAllows) {
    struct Case {
        const char* what;
        const char* setUp;
        std::size_t shots, clicks;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"both loaded: the lower fires first", "", 1, 0, "live", "fired"},
        {"the selector on the upper: it fires first", "tap \"path:barrel selector\"\nframes 2\n", 1, 0, "fired", "live"},
        {"the lower's lock down on its fired hull: the pull goes to the upper",
         "set path:parts/pivot/barrels BreakAction.chambers.1.shell fired\nset path:parts/pivot/barrels BreakAction.chambers.1.cocked false\n"
         "set tag:tr Prebacaj.countt 1\n",
         1, 0, "fired", "fired"},
        {"the lower cocked on an empty chamber: its lock falls with a click, the upper stays",
         "set path:parts/pivot/barrels BreakAction.chambers.1.shell empty\nset tag:tr Prebacaj.countt 1\n", 0, 1, "live", "empty"},
        {"both fired: only a click",
         "set path:parts/pivot/barrels BreakAction.chambers.0.shell fired\nset path:parts/pivot/barrels BreakAction.chambers.1.shell fired\n"
         "set path:parts/pivot/barrels BreakAction.chambers.0.cocked false\nset path:parts/pivot/barrels BreakAction.chambers.1.cocked false\n"
         "set tag:tr Prebacaj.countt 0\n",
         0, 1, "fired", "fired"},
        {"open: nothing at all", "tap \"path:parts/pivot/top lever\"\nseconds 0.6\n", 0, 0, "live", "live"},
        {"open and empty: nothing at all",
         "set path:parts/pivot/barrels BreakAction.chambers.0.shell empty\nset path:parts/pivot/barrels BreakAction.chambers.1.shell empty\n"
         "set tag:tr Prebacaj.countt 0\ntap \"path:parts/pivot/top lever\"\nseconds 0.6\n",
         0, 0, "empty", "empty"},
        {"on LOCK: a click", "click \"Canvas/status/rate button\"\nseconds 0.5\n", 0, 1, "live", "live"},
        {"a dud: the lock falls, the shell stays in", "malfunction dud\n", 0, 1, "live", "live"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = std::string("pref int bullets 100\nload Over-Under\nseconds 0.5\n") + c.setUp +
                                   "tap tag:tr\nseconds 0.5\n"
                                   "expect path:parts/pivot/barrels BreakAction.chambers.0.shell == " + c.upper + "\n" +
                                   "expect path:parts/pivot/barrels BreakAction.chambers.1.shell == " + c.lower + "\n";
        testing_support::Played p = testing_support::playShipped(script, "pull.script");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.sounds("sounds/fire"), c.shots);
        EXPECT_EQ(p.sounds("sounds/no ammo"), c.clicks);
    }
}

// A dud's lock has fallen like a fired one's, so its ejector throws the dead shell out at the
// next opening, and the count loses it; the live shell beside it is only lifted.
TEST(BreakAction, TheOpeningAfterADudThrowsItOut) {
    testing_support::Played p = testing_support::playShipped(R"(pref int bullets 100
load Over-Under
seconds 0.5
malfunction dud
tap tag:tr
seconds 0.5
expect path:parts/pivot/barrels BreakAction.chambers.1.cocked == false
expect text Canvas/status/Text == 2
tap "path:parts/pivot/top lever"
seconds 0.6
expect path:parts/pivot/barrels BreakAction.chambers.1.shell == empty
expect path:parts/pivot/barrels BreakAction.chambers.0.shell == live
expect text Canvas/status/Text == 1
expect pref bullets == 100
)",
                                                             "dud.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.count("particle", "path", "parts/pivot/barrels/lower chamber/ejected"), 1u);
    EXPECT_EQ(p.count("particle", "path", "parts/pivot/barrels/upper chamber/ejected"), 0u);
}

// Chosen in the carousel and played from the menu: its HUD counts its two shells, the options
// open over it, and fired down to an empty stock it brings the alert, the rewarded video and the
// reward, whose bullets the HUD's reload then puts into its chambers.
TEST(BreakAction, TheDoubleGoesThroughTheWholeLoop) {
    const std::vector<std::string>& guns = testing_support::shippedGuns();
    const auto at = std::find(guns.begin(), guns.end(), "Over-Under");
    ASSERT_NE(at, guns.end());
    const std::string script = "pref int curGun " + std::to_string(at - guns.begin()) + R"(
load Menu
frames 2
expect active Canvas/Guns/Over-Under == true
pref int bullets 2
click Canvas/Play
frames 2
expect scene == Over-Under
seconds 0.5
expect text Canvas/status/Text == 2
click Canvas/options
seconds 0.5
expect active Canvas/menu/back == true
click Canvas/menu/back/close
seconds 0.5
expect active Canvas/menu/back == false
tap tag:tr
seconds 0.5
tap tag:tr
seconds 0.5
expect pref bullets == 0
expect text Canvas/status/Text == 0
expect active SharedUI/BulletAlert == true
click SharedUI/BulletAlert/Accept
frames 1
seconds 5
expect active SharedUI/Reward == true
click SharedUI/Reward/OK
frames 2
expect pref bullets == 150
click Canvas/status/Reload
seconds 1.5
expect text Canvas/status/Text == 2
expect path:parts/pivot/barrels BreakAction.stage == closed
tap tag:tr
seconds 0.5
expect pref bullets == 149
)";
    testing_support::Played p = testing_support::playShipped(script, "loop.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/fire"), 3u);
}

// With the first-time hints on, each of the action's gestures moves them on as it works the gun:
// the lever's tap though the lever swings at once, and the barrels' drag up that shuts them.
TEST(BreakAction, EachGestureOfTheActionMovesTheFirstTimeHintsOn) {
    testing_support::Played p = testing_support::playShipped(R"(pref int bullets 100
pref int hints 1
load Over-Under
seconds 0.5
expect path:hints FirstTimeHints.step == 0
tap tag:tr
seconds 0.5
expect path:hints FirstTimeHints.step == 1
tap "path:parts/pivot/top lever"
seconds 0.6
expect path:parts/pivot/barrels BreakAction.stage == open
expect path:hints FirstTimeHints.step == 2
press path:parts/pivot/barrels
drag 0 130 10
release
seconds 0.3
expect path:parts/pivot/barrels BreakAction.stage == closed
expect path:hints FirstTimeHints.step == 3
)",
                                                             "hints.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

} // namespace

