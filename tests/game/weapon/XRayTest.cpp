// The x-ray on the shipped guns, frame by frame through the runner: each inner part moves as
// the weapon's state moves it through a shot (the hammer falls and is cocked again by the
// stroke, the springs close up and open, the fired case rides out and the next round goes
// in, the follower rises a round), slow motion stretches the same motion over more frames,
// and with the option off nothing of the scene changes.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;
using testing_support::playShipped;

// One frame as the script printed it.
struct Frame {
    int rounds = 0;
    bool fired = false; // the pump's: fired, not yet pumped
    float movingX = 0;
    float hammerTurn = 0; // degrees about z
    float springScale = 0;
    bool roundShown = false, caseShown = false;
    float followerX = 0, followerY = 0;
};

std::vector<float> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<float> out;
    for (float v; in >> v;) out.push_back(v);
    return out;
}

float turnOf(const std::string& quaternion) {
    const std::vector<float> q = numbers(quaternion);
    return q.size() == 4 ? 2 * std::atan2(q[2], q[3]) * 180 / 3.14159265f : NAN;
}

struct Gun {
    const char* action;
    const char* scene;
    const char* moving; // the slide, bolt or fore-end
    const char* hammer; // the inner part the hammer drive moves
    const char* spring; // a spring the stroke compresses
    const char* follower;
    float followerDx, followerDy; // the way the follower goes as a round leaves (sign only)
    const char* cycle; // what works the action after the shot, when the shot does not
};

std::string framePrints(const Gun& g) {
    const std::string q = "\"";
    return std::string("print tag:tr Prebacaj.countt\nprint tag:tr Prebacaj.isFired\n") + "print " + q + "path:" + g.moving + q + " Transform.localPosition\n" +
           "print " + q + "path:" + g.hammer + q + " Transform.localRotation\n" + "print " + q + "path:" + g.spring + q +
           " Transform.localScale\n" + "print active " + q + "path:parts/pivot/xray round" + q + "\n" + "print active " + q +
           "path:parts/pivot/xray case" + q + "\n" + "print " + q + "path:" + g.follower + q + " Transform.localPosition\n";
}
constexpr int kPrintsPerFrame = 8;

std::vector<Frame> parse(const Played& p) {
    std::vector<std::string> lines;
    std::istringstream in(p.out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("slidelock:", 0) != 0) lines.push_back(l);
    std::vector<Frame> frames;
    for (std::size_t i = 0; i + kPrintsPerFrame <= lines.size(); i += kPrintsPerFrame) {
        Frame f;
        f.rounds = std::stoi(lines[i]);
        f.fired = lines[i + 1] == "true";
        f.movingX = numbers(lines[i + 2]).at(0);
        f.hammerTurn = turnOf(lines[i + 3]);
        f.springScale = numbers(lines[i + 4]).at(0);
        f.roundShown = lines[i + 5] == "true";
        f.caseShown = lines[i + 6] == "true";
        const std::vector<float> at = numbers(lines[i + 7]);
        f.followerX = at.at(0);
        f.followerY = at.at(1);
        frames.push_back(f);
    }
    return frames;
}

// One shot with the x-ray on, `slow` times slower, then the action worked if the shot does not
// work it; a frame printed after the rest and after every frame that follows.
std::vector<Frame> oneShot(const Gun& g, float slow, int frames, Played* out = nullptr) {
    std::string s = "pref int bullets 100\npref int xray 1\npref float slider " + std::to_string(slow) + "\nload \"" + g.scene +
                    "\"\nseconds 1.5\n" + framePrints(g) + "key down space\n";
    const std::string each = "frames 1\n" + framePrints(g);
    // The trigger let go after the frame of the shot: one shot, whatever the mode of fire.
    s += each + "key up space\n";
    for (int i = 1; i < frames; ++i) s += each;
    if (*g.cycle) {
        s += std::string(g.cycle) + "\n";
        for (int i = 0; i < frames; ++i) s += each;
        s += std::string(g.cycle) + "\n";
        for (int i = 0; i < frames; ++i) s += each;
    }
    Played p = playShipped(s, std::string(g.scene) + " x-ray.script");
    EXPECT_EQ(p.code, 0) << p.err;
    if (out) *out = p;
    return parse(p);
}

const Gun kGuns[] = {
    {"rifle", "AK-47", "bolt", "parts/pivot/xray hammer", "parts/pivot/xray recoil spring", "magazine/xray follower", -1, 1, ""},
    {"ar15", "AR-15", "bolt", "parts/pivot/xray hammer", "parts/pivot/xray buffer spring", "magazine/xray follower", 0, 1, ""},
    {"pistol", "Pistol", "slide", "parts/pivot/xray sear", "parts/pivot/xray recoil spring", "magazine/xray follower", 0, 1, ""},
    {"shotgun", "Shotgun", "slide", "parts/pivot/xray hammer", "parts/pivot/xray action spring", "parts/pivot/xray follower", -1, 0,
     ""},
    {"pump", "Pump Shotgun", "slide", "parts/pivot/xray hammer", "parts/pivot/xray shell carrier", "parts/pivot/xray follower", -1, 0,
     "call tag:slide ShotGun"},
    {"pistol", "Commander .45", "slide", "parts/pivot/xray sear", "parts/pivot/xray recoil spring", "magazine/xray follower", 0, 1, ""},
    {"pistol", "Compact 9mm", "slide", "parts/pivot/xray trigger bar", "parts/pivot/xray recoil spring", "magazine/xray follower", 0, 1,
     ""},
    {"shotgun", "Auto Shotgun", "slide", "parts/pivot/xray hammer", "parts/pivot/xray action spring", "parts/pivot/xray follower", -1, 0,
     ""},
    {"rifle", "Battle Rifle", "bolt", "parts/pivot/xray hammer", "parts/pivot/xray recoil spring", "magazine/xray follower", 0, 1, ""},
    {"rifle", "Carbine", "bolt", "parts/pivot/xray hammer", "parts/pivot/xray recoil spring", "magazine/xray follower", 0, 1, ""},
};

TEST(XRay, EachActionsInnerPartsFollowOneShotFrameByFrame) {
    for (const Gun& g : kGuns) {
        SCOPED_TRACE(std::string(g.action) + ": " + g.scene);
        const std::vector<Frame> f = oneShot(g, 1, 40);
        ASSERT_GT(f.size(), 10u);
        const Frame& rest = f.front();
        EXPECT_TRUE(rest.roundShown) << "a round in the chamber at rest";
        EXPECT_FALSE(rest.caseShown);
        EXPECT_FLOAT_EQ(rest.springScale, 1.0f) << "the spring at its length with the action shut";
        // The shot: a round spent, or the pump turning fired (its shell counted until pumped out).
        std::size_t shot = 1;
        while (shot < f.size() && f[shot].rounds == rest.rounds && !f[shot].fired) ++shot;
        ASSERT_LT(shot, f.size()) << "the gun fired";
        for (std::size_t i = 1; i < shot; ++i)
            EXPECT_TRUE(f[i].roundShown) << "frame " << i << ": the round stays in the chamber until the shot (a pistol's hammer falls first)";
        EXPECT_EQ(f.back().rounds, rest.rounds - 1);
        EXPECT_TRUE(f[shot].caseShown) << "the fired case in the breech the frame of the shot";
        EXPECT_FALSE(f[shot].roundShown) << "no live round drawn in the chamber over the fired case";
        if (std::string(g.action) != "pistol") {
            // The pistol's row watches its sear, which the trigger moves, not the hammer.
            EXPECT_GT(std::fabs(f[shot].hammerTurn - rest.hammerTurn), 30.0f) << "the hammer fell on the shot";
        }
        bool moved = false, compressedWhileOpen = true;
        for (std::size_t i = shot; i < f.size(); ++i) {
            const bool open = std::fabs(f[i].movingX - rest.movingX) > 1e-3f;
            moved = moved || open;
            if (open && std::string(g.action) != "pump") compressedWhileOpen = compressedWhileOpen && f[i].springScale < 1.0f;
            if (open && std::string(g.action) == "pump") compressedWhileOpen = compressedWhileOpen && f[i].springScale == 1.0f;
        }
        EXPECT_TRUE(moved) << "the action cycled";
        EXPECT_TRUE(compressedWhileOpen) << "the spring is shorter on every frame the action stands open";
        const Frame& after = f.back();
        EXPECT_NEAR(after.movingX, rest.movingX, 1e-3f) << "the action shut again";
        EXPECT_TRUE(after.roundShown) << "the next round fed into the chamber";
        EXPECT_FALSE(after.caseShown) << "the fired case gone out of the port";
        EXPECT_FLOAT_EQ(after.springScale, 1.0f);
        EXPECT_NEAR(after.hammerTurn, rest.hammerTurn, 0.01f) << "the hammer held cocked again";
        const float dx = after.followerX - rest.followerX, dy = after.followerY - rest.followerY;
        EXPECT_TRUE(dx * g.followerDx > 0 || dy * g.followerDy > 0)
            << "the follower moved towards the feed as a round left: " << dx << ", " << dy;
    }
}

// How many frames the action stands open after one shot, and whether each inner part moved on
// each of them.
TEST(XRay, SlowMotionStretchesTheSameMotionOverMoreFrames) {
    for (const Gun& g : {kGuns[0], kGuns[2]}) {
        SCOPED_TRACE(g.scene);
        auto openFrames = [&](float slow) {
            const std::vector<Frame> f = oneShot(g, slow, 60);
            int open = 0, springFollowed = 0;
            for (const Frame& fr : f) {
                if (std::fabs(fr.movingX - f.front().movingX) > 1e-3f) {
                    ++open;
                    if (fr.springScale < 1.0f) ++springFollowed;
                }
            }
            EXPECT_EQ(springFollowed, open) << "slower " << slow;
            EXPECT_FLOAT_EQ(f.back().springScale, 1.0f);
            return open;
        };
        const int normal = openFrames(1), slow = openFrames(4);
        EXPECT_GT(normal, 0);
        EXPECT_GE(slow, 3 * normal) << "four times slower opens the action for about four times the frames";
    }
}

TEST(XRay, TheRevolversHandRisesAndItsMainspringClosesAsTheHammerIsCockedAndBothGoBackAsItFalls) {
    const std::string prints = "print \"path:parts/pivot/xray hand\" Transform.localPosition\n"
                               "print \"path:parts/pivot/xray mainspring\" Transform.localScale\n";
    for (const char* scene : {"Revolver", "Snub .38"}) {
        SCOPED_TRACE(scene);
        Played p = playShipped("pref int bullets 100\npref int xray 1\nload \"" + std::string(scene) + "\"\nseconds 1\n" + prints +
                                   "tap tag:slide\nseconds 0.6\n" + prints + "tap tag:tr\nseconds 0.8\n" + prints,
                               "revolver x-ray.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<std::vector<float>> v;
        std::istringstream in(p.out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("slidelock:", 0) != 0) v.push_back(numbers(l));
        ASSERT_EQ(v.size(), 6u);
        EXPECT_GT(v[2].at(1), v[0].at(1) + 0.1f) << "the hand rises against the cylinder's ratchet";
        EXPECT_LT(v[3].at(0), v[1].at(0)) << "the mainspring closes up";
        EXPECT_NEAR(v[4].at(1), v[0].at(1), 0.01f) << "the hand is down again after the shot";
        EXPECT_NEAR(v[5].at(0), v[1].at(0), 0.01f) << "the mainspring at its length again";
    }
}

// The action drawn back by hand a little at a time: the battle rifle's bolt head creeps back at a
// quarter of its carrier's speed while the rollers come in out of their recesses, the carbine's
// bolt stands still while the operating slide's cam turns it out of its lugs; once unlocked each
// rides back with the other, the gap between them closed up; let go, both run home.
TEST(XRay, TheDelayedAndRotatingBoltsUnlockBeforeTheyTravelWithTheirCarrier) {
    struct Case {
        const char* scene;
        const char* carrier;
        const char* head;
        float unlocked; // the carrier's travel by which the bolt has come free
        float headShare; // how far the head moves for the carrier's unit while unlocking
        float gap; // how much nearer the carrier stands to the head once unlocked
    } cases[] = {
        {"Battle Rifle", "parts/pivot/xray bolt carrier", "parts/pivot/xray bolt", 0.17f, 0.25f, 0.13f},
        {"Carbine", "parts/pivot/xray operating slide", "parts/pivot/xray bolt", 0.18f, 0.0f, 0.18f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string prints = std::string("print \"path:") + c.carrier + "\" Transform.localPosition\nprint \"path:" + c.head +
                                   "\" Transform.localPosition\n";
        std::string s = "pref int bullets 100\npref int xray 1\nload \"" + std::string(c.scene) + "\"\nseconds 1\n" + prints +
                        "press tag:slide\n";
        for (int i = 0; i < 16; ++i) s += "drag -0.1w 0 2\n" + prints;
        s += "release\nseconds 1\n" + prints;
        Played p = playShipped(s, "unlock.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<float> xs;
        std::istringstream in(p.out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("slidelock:", 0) != 0) xs.push_back(numbers(l).at(0));
        ASSERT_EQ(xs.size(), 2u * 18);
        int unlocking = 0, together = 0;
        for (std::size_t i = 2; i + 2 < xs.size(); i += 2) {
            const float dc = xs[0] - xs[i], dh = xs[1] - xs[i + 1];
            SCOPED_TRACE("carrier back " + std::to_string(dc) + ", bolt " + std::to_string(dh));
            if (dc > 1e-3f && dc < c.unlocked * 0.95f) {
                ++unlocking;
                EXPECT_NEAR(dh, dc * c.headShare, 0.01f) << "the bolt held while it unlocks";
            } else if (dc > c.unlocked * 1.05f) {
                ++together;
                EXPECT_NEAR(dc - dh, c.gap, 0.01f) << "unlocked, the bolt rides with its carrier";
            }
        }
        EXPECT_GT(unlocking, 0) << "a frame caught while unlocking";
        EXPECT_GT(together, 3);
        EXPECT_NEAR(xs[xs.size() - 2], xs[0], 1e-3f) << "the carrier home again";
        EXPECT_NEAR(xs.back(), xs[1], 1e-3f) << "the bolt home and locked again";
    }
}

// The Commander's grip safety: its arm stands down behind the trigger until the grip safety is
// held in, and lifts clear of it as the hand squeezes; a pull with the grip safety left out (held
// only by a finger on the back strap) leaves the arm down in the trigger's way.
TEST(XRay, TheCommandersGripSafetyArmLiftsOnlyAsTheGripSafetyIsHeldIn) {
    struct Case {
        const char* how;
        int heldBy;
        bool lifts;
    } cases[] = {{"held by the hand on the grip", 0, true}, {"held only by a finger on the strap", 1, false}};
    const std::string arm = "print \"path:parts/pivot/xray grip safety arm\" Transform.localRotation\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Played p = playShipped("pref int bullets 100\npref int xray 1\npref int \"grip safety\" " + std::to_string(c.heldBy) +
                                   "\nload \"Commander .45\"\nseconds 1\n" + arm + "press tag:tr\nframes 10\n" + arm +
                                   "release\nframes 10\n" + arm,
                               "grip safety arm.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<float> turns;
        std::istringstream in(p.out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("slidelock:", 0) != 0) turns.push_back(turnOf(l));
        ASSERT_EQ(turns.size(), 3u);
        EXPECT_EQ(turns[1] - turns[0] > 10, c.lifts) << turns[0] << " then " << turns[1];
        EXPECT_NEAR(turns[2], turns[0], 0.01f) << "down behind the trigger again once let go";
    }
}

TEST(XRay, OffByDefaultTheSceneIsAsItWasAndTheKeyTurnsTheViewOnAndOffAgain) {
    struct Case {
        const char* scene;
        const char* outer;
        const char* inner;
    } cases[] = {
        {"AK-47", "parts/pivot/receiver", "parts/pivot/xray hammer"},
        {"Pistol", "slide", "magazine/xray follower"},
        {"Revolver", "parts/pivot/frame", "parts/pivot/xray hand"},
        {"Bolt Rifle", "parts/pivot/bolt", "parts/pivot/bolt/xray striker"},
        {"Over-Under", "parts/pivot/barrels/barrel", "parts/pivot/xray upper tumbler"},
        {"Lever Rifle", "parts/pivot/receiver", "parts/pivot/xray mainspring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::string color = std::string("print \"path:") + c.outer + "\" SpriteRenderer.color\n";
        const std::string inner = std::string("print active \"path:") + c.inner + "\"\n";
        Played p = playShipped(std::string("load \"") + c.scene + "\"\nframes 2\n" + color + inner +
                                   "print pref xray\nkey tap c\nframes 2\n" + color + inner +
                                   "print pref xray\nkey tap c\nframes 2\n" + color + inner + "print pref xray\n",
                               "x-ray key.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<std::string> l;
        std::istringstream in(p.out);
        for (std::string s; std::getline(in, s);)
            if (s.rfind("slidelock:", 0) != 0) l.push_back(s);
        ASSERT_EQ(l.size(), 9u);
        EXPECT_EQ(l[1], "false") << "the inner parts hidden with the option off";
        EXPECT_NE(l[3], l[0]) << "the outer part drawn see-through";
        EXPECT_EQ(l[3].substr(0, 7), l[0].substr(0, 7)) << "in its own colour";
        EXPECT_EQ(l[4], "true");
        EXPECT_EQ(l[5], "1") << "stored";
        EXPECT_EQ(l[6], l[0]) << "off again: the outer part exactly as it was";
        EXPECT_EQ(l[7], "false");
        EXPECT_EQ(l[8], "0");
    }
}

TEST(XRay, APullOnAnEmptyChamberDropsTheHammerUnlessOnSafeAndARackCocksItAgain) {
    struct Case {
        const char* what;
        int mode;
        bool falls;
    } cases[] = {{"on AUTO", 3, true}, {"on SEMI", 2, true}, {"on LOCK", 1, false}};
    const std::string hammer = "print \"path:parts/pivot/xray hammer\" Transform.localRotation\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played p = playShipped("pref int bullets 100\npref int xray 1\nload AK-47\nseconds 1\n"
                               "set tag:tr Prebacaj.countt 0\nset tag:tr Prebacaj.readyToFire false\n"
                               "set tag:tr Prebacaj.modeOfFire " + std::to_string(c.mode) + "\n" + hammer +
                                   "press tag:tr\nframes 20\n" + hammer + "release\nframes 20\n" + hammer +
                                   "set tag:tr Prebacaj.modeOfFire 3\n"
                                   "press tag:slide\ndrag -2.5w 0 25\nrelease\nseconds 1\n" + hammer,
                               "dry pull.script");
        ASSERT_EQ(p.code, 0) << p.err;
        std::vector<float> turns;
        std::istringstream in(p.out);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("slidelock:", 0) != 0) turns.push_back(turnOf(l));
        ASSERT_EQ(turns.size(), 4u);
        EXPECT_EQ(std::fabs(turns[1] - turns[0]) > 30, c.falls) << turns[0] << " then " << turns[1];
        EXPECT_NEAR(turns[2], turns[1], 0.01f) << "it stays where the pull left it";
        EXPECT_NEAR(turns[3], turns[0], 0.01f) << "the bolt drawn back cocks it onto the sear";
    }
}

// The rounds drawn under the feed lips are the magazine's: as many as it holds, up to the few
// drawn, the chambered one not among them.
TEST(XRay, TheMagazinesTopRoundsAreDrawnAsManyAsItHolds) {
    struct Case {
        const char* scene;
        int countt; // the chambered round and the magazine's
        int drawn;
    } cases[] = {{"AK-47", 31, 4}, {"AK-47", 3, 2},       {"AK-47", 1, 0},        {"Pistol", 2, 1},
                 {"SMG", 4, 3},    {"Commander .45", 8, 4}, {"Compact 9mm", 3, 2}, {"Battle Rifle", 21, 4},
                 {"Battle Rifle", 2, 1}, {"Carbine", 4, 3}, {"Carbine", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " holding " + std::to_string(c.countt));
        std::string s = "pref int bullets 100\npref int xray 1\nload \"" + std::string(c.scene) + "\"\nseconds 0.5\n" +
                        "set tag:tr Prebacaj.countt " + std::to_string(c.countt) + "\nframes 2\n";
        for (int k = 1; k <= 4; ++k) s += "print active \"path:magazine/xray stack " + std::to_string(k) + "\"\n";
        Played p = playShipped(s, "stack.script");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(p.out.substr(0, p.out.find("slidelock:")),
                  [&] {
                      std::string want;
                      for (int k = 1; k <= 4; ++k) want += k <= c.drawn ? "true\n" : "false\n";
                      return want;
                  }());
    }
}

TEST(XRay, TheHandlingPagesToggleTurnsItOnAndTheNextGunOpensInIt) {
    Played p = playShipped("load AK-47\nframes 3\nclick Canvas/options\nframes 12\nclick \"Canvas/menu/back/tab 4\"\nframes 3\n"
                           "toggle \"Canvas/menu/back/page 4/X-ray\" on\nframes 2\n"
                           "expect pref xray == 1\nexpect active \"path:parts/pivot/xray hammer\" == true\n"
                           "load Pistol\nframes 2\nexpect active \"path:parts/pivot/xray sear\" == true\n"
                           "expect \"path:Canvas/menu/back/page 4/X-ray\" Toggle.isOn == true\n"
                           "expect path:xray XRay.shown == true\n",
                           "x-ray toggle.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

} // namespace
