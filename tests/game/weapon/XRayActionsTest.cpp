// The x-ray on the guns worked by a bolt, a break or a lever, frame by frame through the runner:
// the inner parts follow the action's own state through a shot and the action worked by hand (the
// bolt's striker, spring and lugs as the handle lifts and the bolt runs; the double's tumblers,
// cocking rods and ejectors as the barrels drop; the lever rifle's firing pin, locking block,
// mainspring and tube as the lever swings).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ShippedGame.h"

namespace xray_actions_test {

using testing_support::Played;
using testing_support::playShipped;

// One watched value: the label the checks use and the runner's expression that prints it.
// After '#': which number of the printed line it is, or "turn" for a rotation's degrees about z.
struct Watch {
    std::string label;
    // The text before the first '#' goes to the runner as it stands and the text after it is kept
    // for reading the answer, so a path must not hold a '#' of its own.
    std::string expr;
};

// Axis 0 is x and axis 1 is y, counted along the printed line. The path is quoted because the
// inner parts' names have spaces in them.
Watch position(const std::string& label, const std::string& path, int axis) {
    return {label, "\"path:" + path + "\" Transform.localPosition#" + std::to_string(axis)};
}
Watch scale(const std::string& label, const std::string& path) { return {label, "\"path:" + path + "\" Transform.localScale#0"}; }
Watch turn(const std::string& label, const std::string& path) { return {label, "\"path:" + path + "\" Transform.localRotation#turn"}; }
// The suffix is only a placeholder: a line of true or false is dealt with before the suffix is
// used, and any other answer would make std::stoi throw on it.
Watch shown(const std::string& label, const std::string& path) { return {label, "active \"path:" + path + "\"#bool"}; }

// A frame's values by label: numbers, and 1 or 0 for true or false.
using Frame = std::map<std::string, float>;

// The script's steps: each runs its commands and then prints the watched values after each of
// its `frames` frames, so that a step's frames are the ones its motion takes; `each`, where given,
// is what runs each of those frames (a finger's drag a frame at a time) instead of a bare frame.
struct Step {
    // Not explicit, so that a list of steps can be written as bare {commands, frames} pairs.
    Step(std::string c, int n = 1, std::string e = {}) : commands(std::move(c)), frames(n), each(std::move(e)) {}
    std::string commands;
    int frames;
    // It has to run exactly one frame and end in a newline, since the prints are appended straight
    // after it.
    std::string each;
};

// One script is built for the whole run, played once, and its output cut back into steps and
// frames by position alone: result[s][i] holds the values after watched frame i of step s. The
// output carries no labels, so the printing and the reading must both go through the steps and the
// watched values in the same order.
std::vector<std::vector<Frame>> play(const std::string& scene, const std::vector<Watch>& watch, const std::vector<Step>& steps) {
    // The preferences are set ahead of the load so that the scene starts with them. The second
    // that follows is not printed, which leaves step 0 to see the gun at rest.
    std::string s = "pref int bullets 100\npref int xray 1\nload \"" + scene + "\"\nseconds 1\n";
    std::string prints;
    for (const Watch& w : watch) prints += "print " + w.expr.substr(0, w.expr.find('#')) + "\n";
    for (const Step& st : steps) {
        // Frames run by the commands themselves are not printed; only those of the loop below come
        // back to the test.
        s += st.commands;
        // The bolt test, with 10 values and steps of 1, 3, 10, 20, 20, 10 and 2 frames, gets 66
        // frames and so 660 lines to read.
        for (int i = 0; i < st.frames; ++i) s += (st.each.empty() ? std::string("frames 1\n") : st.each) + prints;
    }
    Played p = playShipped(s, scene + " action x-ray.script");
    // An EXPECT, because gtest's ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(p.code, 0) << p.err;
    std::vector<std::string> lines;
    std::istringstream in(p.out);
    // Lines that start with "slidelock:" do not answer a print; one left in would shift the values
    // after it onto the wrong labels.
    for (std::string l; std::getline(in, l);)
        if (l.rfind("slidelock:", 0) != 0) lines.push_back(l);
    std::vector<std::vector<Frame>> out;
    std::size_t at = 0;
    for (const Step& st : steps) {
        // Added before a frame is read, so the result has one entry for each step even when the
        // output runs short.
        out.emplace_back();
        // A frame is read only if all its lines are there, and `at` runs on from one step to the
        // next.
        for (int i = 0; i < st.frames && at + watch.size() <= lines.size(); ++i) {
            Frame f;
            for (const Watch& w : watch) {
                const std::string& line = lines[at++];
                const std::string how = w.expr.substr(w.expr.find('#') + 1);
                std::istringstream nums(line);
                std::vector<float> v;
                for (float x; nums >> x;) v.push_back(x);
                // A turn is 2 * atan2(z, w) of the printed quaternion: z 0.5 and w 0.866 give 60
                // degrees. A turn line without four numbers becomes NAN, which fails a near
                // comparison, and an index past the numbers printed makes at() throw.
                if (line == "true" || line == "false") f[w.label] = line == "true" ? 1.0f : 0.0f;
                else if (how == "turn") f[w.label] = v.size() == 4 ? 2 * std::atan2(v[2], v[3]) * 180 / 3.14159265f : NAN;
                else f[w.label] = v.at(static_cast<std::size_t>(std::stoi(how)));
            }
            out.back().push_back(f);
        }
    }
    // A line left over means that something besides the watched values was printed, and the labels
    // may have been paired with the wrong lines.
    EXPECT_EQ(at, lines.size()) << "every printed line read";
    return out;
}

// Whether the label's values never go the wrong way (rising: never down) over the frames.
bool monotonic(const std::vector<Frame>& frames, const char* label, bool rising) {
    // Each frame is held against the one before it, so a list of one frame or none counts as
    // monotonic.
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const float d = frames[i].at(label) - frames[i - 1].at(label);
        // The slack of 1e-4 is for each frame, not for the whole run, and standing still passes in
        // both directions.
        if (rising ? d < -1e-4f : d > 1e-4f) return false;
    }
    return true;
}

TEST(XRayActions, TheBoltsStrikerSpringAndLugsFollowTheShotTheLiftAndTheStroke) {
    // These parts hang under the bolt, so their local positions leave out the bolt's own travel.
    // That is why the striker can be expected to hold its value while the bolt runs back and
    // forth.
    const std::string bolt = "parts/pivot/bolt/";
    const std::vector<Watch> watch = {
        position("striker", bolt + "xray striker", 0),     scale("spring", bolt + "xray firing pin spring"),
        position("upper lug", bolt + "xray upper lug", 1), position("lower lug", bolt + "xray lower lug", 1),
        shown("round", "parts/pivot/xray chambered round"), shown("case", "parts/pivot/xray fired case"),
        position("follower", "parts/pivot/xray follower", 1), shown("stack 3", "parts/pivot/xray stack 3"),
        shown("stack 4", "parts/pivot/xray stack 4"),      {"travel", "path:parts/pivot/bolt BoltAction.travel#0"},
    };
    const std::string handle = "press path:parts/pivot/bolt/slide\n";
    // The steps are rest, shot, lift, draw, push, turn down and let go. The handle pressed in the
    // third step stays held through the draw and the push, which cancel out: 20 frames of 0.085w
    // make 1.7w each way. It is then let go for one unprinted frame and pressed afresh before it
    // is turned down.
    const auto f = play("Bolt Rifle", watch,
                        {{"", 1},
                         {"tap tag:tr\n", 3},
                         {handle, 10, "drag 0 0.07w 1\n"},
                         {"", 20, "drag -0.085w 0 1\n"},
                         {"", 20, "drag 0.085w 0 1\n"},
                         {"release\nframes 1\n" + handle, 10, "drag 0 -0.07w 1\n"},
                         {"release\n", 2}});
    ASSERT_EQ(f.size(), 7u);
    const Frame& rest = f[0].at(0);
    EXPECT_EQ(rest.at("round"), 1) << "a round in the chamber, the striker cocked behind it";
    EXPECT_EQ(rest.at("case"), 0);
    EXPECT_EQ(rest.at("stack 4"), 1) << "the magazine full under it";
    // Scale 1 is the spring's length with the striker cocked, so a larger value later means a
    // longer, let out spring.
    EXPECT_FLOAT_EQ(rest.at("spring"), 1);

    // The last of the three frames after the tap, which gives the striker time to finish its fall.
    const Frame& shot = f[1].back();
    EXPECT_GT(shot.at("striker"), rest.at("striker") + 0.05f) << "the striker fell forward onto the primer";
    EXPECT_GT(shot.at("spring"), 1.0f) << "its spring let out";
    EXPECT_EQ(shot.at("round"), 0);
    EXPECT_EQ(shot.at("case"), 1) << "the fired case left in the chamber";
    EXPECT_NEAR(shot.at("upper lug"), rest.at("upper lug"), 1e-4f) << "the bolt still locked";

    const std::vector<Frame>& lift = f[2];
    EXPECT_TRUE(monotonic(lift, "striker", false)) << "the cam takes the striker back as the handle rises, never forward";
    EXPECT_TRUE(monotonic(lift, "upper lug", true));
    // Frame 5 of the ten must lie between fallen and cocked by more than 1e-3 on either side, so a
    // striker that jumped from one to the other would fail here or on the next check.
    EXPECT_LT(lift[lift.size() / 2].at("striker"), shot.at("striker") - 1e-3f) << "half way up, half way back";
    EXPECT_GT(lift[lift.size() / 2].at("striker"), rest.at("striker") + 1e-3f);
    EXPECT_NEAR(lift.back().at("striker"), rest.at("striker"), 1e-4f) << "fully up: cocked";
    EXPECT_NEAR(lift.back().at("spring"), 1, 1e-4f);
    // The two lugs go opposite ways in y, one up and one down, as they must when the bolt turns
    // about its own length.
    EXPECT_GT(lift.back().at("upper lug"), rest.at("upper lug") + 0.05f) << "the lugs turned out of their recesses";
    EXPECT_LT(lift.back().at("lower lug"), rest.at("lower lug") - 0.05f);
    EXPECT_EQ(lift.back().at("case"), 1) << "the case stays chambered until the bolt draws it";

    const std::vector<Frame>& draw = f[3];
    for (const Frame& fr : draw) {
        // Frames in which the handle is dragged but the bolt has not yet moved are passed over,
        // since the case is still in the chamber then.
        if (fr.at("travel") > 0) {
            EXPECT_EQ(fr.at("case"), 0) << "drawn, the case rides on the bolt's face, not in the chamber";
        }
    }
    EXPECT_EQ(draw.back().at("stack 4"), 0) << "the top round lifted into the action by the follower";
    EXPECT_EQ(draw.back().at("stack 3"), 1);
    // The draw takes a round off the drawn stack without moving the follower; the rise comes only
    // in the push, checked below.
    EXPECT_NEAR(draw.back().at("follower"), rest.at("follower"), 1e-4f) << "the follower holds until the round is stripped";

    const std::vector<Frame>& push = f[4];
    EXPECT_GT(push.back().at("follower"), rest.at("follower") + 0.05f) << "a round stripped: the follower rises";
    EXPECT_TRUE(monotonic(push, "follower", true));
    EXPECT_EQ(push.back().at("round"), 1) << "the new round chambered";
    EXPECT_NEAR(push.back().at("striker"), rest.at("striker"), 1e-4f) << "the striker stays cocked through the stroke";

    const std::vector<Frame>& down = f[5];
    EXPECT_TRUE(monotonic(down, "upper lug", false));
    // Read after the handle is let go, and compared with the rest frame so that the whole cycle
    // has to end where it began.
    const Frame& locked = f[6].back();
    EXPECT_NEAR(locked.at("upper lug"), rest.at("upper lug"), 1e-4f) << "locked again";
    EXPECT_NEAR(locked.at("lower lug"), rest.at("lower lug"), 1e-4f);
    EXPECT_NEAR(locked.at("striker"), rest.at("striker"), 1e-4f);
    EXPECT_EQ(locked.at("round"), 1);
}

TEST(XRayActions, TheDoublesFallenLockIsCockedByItsRodAsTheBarrelsDropAndOnlyItsEjectorThrows) {
    std::vector<Watch> watch;
    const char* where[] = {"upper", "lower"};
    for (const char* w : where) {
        // The lock parts sit under the pivot, while the ejectors, shells and hulls sit under the
        // barrels and swing with them. An ejector's local position therefore shows only its own
        // slide, not the drop of the barrels.
        const std::string x = std::string("parts/pivot/xray ") + w, b = std::string("parts/pivot/barrels/xray ") + w;
        auto label = [&](const char* what) { return std::string(w) + " " + what; };
        watch.push_back(turn(label("tumbler"), x + " tumbler"));
        watch.push_back(position(label("pin"), x + " firing pin", 0));
        watch.push_back(scale(label("mainspring"), x + " mainspring"));
        watch.push_back(position(label("rod"), x + " cocking rod", 0));
        watch.push_back(position(label("ejector"), b + " ejector", 0));
        watch.push_back(shown(label("shell"), b + " shell"));
        watch.push_back(shown(label("hull"), b + " hull"));
    }
    watch.push_back({"angle", "path:parts/pivot/barrels BreakAction.angle#0"});
    // Open and Close are each called once, and the motion is then watched over the 40 and 20
    // frames that follow.
    const auto f = play("Over-Under", watch, {{"", 1}, {"tap tag:tr\n", 3}, {"call path:parts/pivot/barrels Open\n", 40},
                                              {"call path:parts/pivot/barrels Close\n", 20}});
    ASSERT_EQ(f.size(), 4u);
    const Frame& rest = f[0].at(0);
    for (const char* w : where) {
        SCOPED_TRACE(w);
        const std::string k = std::string(w) + " ";
        EXPECT_EQ(rest.at(k + "shell"), 1) << "a shell in each chamber";
        EXPECT_EQ(rest.at(k + "hull"), 0);
    }
    // The selector starts on the lower barrel.
    const Frame& shot = f[1].back();
    // The size of the turn is compared, so the check does not depend on which way the tumbler
    // swings.
    EXPECT_GT(std::fabs(shot.at("lower tumbler") - rest.at("lower tumbler")), 20.0f) << "the lower lock fell";
    EXPECT_NEAR(shot.at("upper tumbler"), rest.at("upper tumbler"), 1e-3f) << "the upper lock still cocked";
    EXPECT_GT(shot.at("lower pin"), rest.at("lower pin") + 0.01f) << "its firing pin struck forward";
    EXPECT_NEAR(shot.at("upper pin"), rest.at("upper pin"), 1e-4f);
    EXPECT_GT(shot.at("lower mainspring"), rest.at("lower mainspring") + 0.1f) << "its mainspring let out";
    EXPECT_EQ(shot.at("lower hull"), 1);
    EXPECT_EQ(shot.at("lower shell"), 0);
    EXPECT_EQ(shot.at("upper shell"), 1);

    const std::vector<Frame>& open = f[2];
    EXPECT_TRUE(monotonic(open, "lower rod", false)) << "the rods pushed back as the barrels drop";
    EXPECT_TRUE(monotonic(open, "upper rod", false));
    EXPECT_LT(open.back().at("lower rod"), rest.at("lower rod") - 0.05f);
    const float fell = shot.at("lower tumbler") - rest.at("lower tumbler");
    bool between = false;
    for (const Frame& fr : open) {
        EXPECT_NEAR(fr.at("upper tumbler"), rest.at("upper tumbler"), 1e-3f) << "the cocked lock never moves";
        const float d = fr.at("lower tumbler") - rest.at("lower tumbler");
        // A frame counts when the tumbler is more than 2 degrees from both ends: after a fall of
        // 40 degrees, anything between 2 and 38. One such frame is enough to show that it was not
        // set back in a single jump.
        between = between || (std::fabs(d) > 2 && std::fabs(d) < std::fabs(fell) - 2);
        // Both values are 0 or 1, so a sum of 0 means that neither is shown. Frames before the
        // barrels leave 0 degrees are not held to this.
        if (fr.at("angle") != 0) {
            EXPECT_EQ(fr.at("upper shell") + fr.at("lower hull"), 0) << "open, the action's own shells show where they ride";
        }
    }
    EXPECT_TRUE(between) << "the fallen tumbler is taken back over several frames, not at once";
    EXPECT_NEAR(open.back().at("lower tumbler"), rest.at("lower tumbler"), 1e-3f) << "fully open: both cocked";
    EXPECT_NEAR(open.back().at("lower mainspring"), rest.at("lower mainspring"), 1e-3f);
    // An ejector moves out towards lower x, so rest less open gives a positive distance.
    const float upperOut = rest.at("upper ejector") - open.back().at("upper ejector");
    const float lowerOut = rest.at("lower ejector") - open.back().at("lower ejector");
    EXPECT_GT(upperOut, 0.02f) << "the extractor lifts the live shell";
    // The upper barrel was not fired and serves as the measure: if its shell is lifted 0.03, the
    // lower ejector must come out by more than 0.06.
    EXPECT_GT(lowerOut, 2 * upperOut) << "the fired barrel's ejector throws, kicking further";

    const Frame& shut = f[3].back();
    for (const char* w : where) {
        SCOPED_TRACE(w);
        const std::string k = std::string(w) + " ";
        EXPECT_NEAR(shut.at(k + "rod"), rest.at(k + "rod"), 1e-4f) << "shut: the rods forward again";
        EXPECT_NEAR(shut.at(k + "ejector"), rest.at(k + "ejector"), 1e-4f) << "the ejectors back in the monobloc";
        EXPECT_NEAR(shut.at(k + "tumbler"), rest.at(k + "tumbler"), 1e-3f) << "both locks held on their sears";
    }
    EXPECT_EQ(shut.at("upper shell"), 1) << "the live shell stayed";
    // The fired chamber ends empty, with neither hull nor new shell, because closing the barrels
    // does not load one.
    EXPECT_EQ(shut.at("lower shell") + shut.at("lower hull"), 0) << "the fired hull was thrown out";
}

TEST(XRayActions, TheLeverDropsTheLockingBlockCocksTheHammerAndFeedsFromTheTubeAsItSwings) {
    const std::vector<Watch> watch = {
        position("pin", "parts/pivot/bolt/xray firing pin", 0), position("block", "parts/pivot/xray locking block", 1),
        scale("mainspring", "parts/pivot/xray mainspring"),     position("follower", "parts/pivot/xray follower", 0),
        scale("tube spring", "parts/pivot/xray tube spring"),   shown("round 5", "parts/pivot/xray tube round 5"),
        shown("round 6", "parts/pivot/xray tube round 6"),      shown("round 7", "parts/pivot/xray tube round 7"),
        {"angle", "path:parts/pivot/lever LeverAction.angle#0"},
    };
    constexpr int kSteps = 24;
    // One lever angle a frame: each step is a call and a frame.
    std::vector<Step> steps = {{"", 1}, {"tap tag:tr\n", 3}};
    // 48 degrees in 24 steps is 2 degrees a frame, from 2 up to 48. The way back starts at 46 and
    // ends at 0, so each way has 24 frames and the full throw is not repeated.
    for (int i = 1; i <= kSteps; ++i) steps.push_back({"call tag:lever SetAngle " + std::to_string(48.0 * i / kSteps) + "\n", 1});
    for (int i = kSteps - 1; i >= 0; --i) steps.push_back({"call tag:lever SetAngle " + std::to_string(48.0 * i / kSteps) + "\n", 1});
    const auto g = play("Lever Rifle", watch, steps);
    ASSERT_EQ(g.size(), steps.size());
    std::vector<Frame> thrown, closing;
    for (int i = 0; i < kSteps; ++i) {
        // The first two steps are the rest and the shot, so the throw is g[2] to g[25] and the
        // closing g[26] to g[49]. Entry i of the throw has the lever at 2 * (i + 1) degrees: entry
        // 1 is 4 degrees and entry 12 is 26.
        thrown.push_back(g.at(2 + static_cast<std::size_t>(i)).at(0));
        closing.push_back(g.at(2 + kSteps + static_cast<std::size_t>(i)).at(0));
    }
    const Frame& rest = g[0].at(0);
    EXPECT_EQ(rest.at("round 6"), 1) << "the tube full behind the chambered round";
    EXPECT_EQ(rest.at("round 7"), 0);
    const Frame& shot = g[1].back();
    EXPECT_GT(shot.at("pin"), rest.at("pin") + 0.02f) << "the hammer drove the firing pin forward";
    EXPECT_GT(shot.at("mainspring"), rest.at("mainspring") + 0.1f) << "the mainspring let out as the hammer fell";
    EXPECT_NEAR(shot.at("block"), rest.at("block"), 1e-4f);

    EXPECT_TRUE(monotonic(thrown, "block", false));
    EXPECT_LT(thrown.back().at("block"), rest.at("block") - 0.2f) << "the locking block dropped clear of the bolt";
    // The block is down before the bolt moves: by an eighth of the throw.
    EXPECT_NEAR(thrown.at(kSteps / 8).at("block"), thrown.back().at("block"), 1e-4f);
    EXPECT_TRUE(monotonic(thrown, "mainspring", false)) << "the bolt's rear rolls the hammer back, compressing its spring";
    EXPECT_NEAR(thrown.at(kSteps / 2).at("mainspring"), rest.at("mainspring"), 1e-3f) << "full cock before half the throw";
    EXPECT_NEAR(thrown.at(kSteps / 2).at("pin"), rest.at("pin"), 1e-4f) << "the pin back with the hammer off it";
    // At 4 degrees the spring must lie strictly between its let out and its cocked length, which
    // shows that the lever cocks the hammer gradually.
    EXPECT_LT(thrown.at(1).at("mainspring"), shot.at("mainspring")) << "already cocking early in the throw";
    EXPECT_GT(thrown.at(1).at("mainspring"), rest.at("mainspring"));
    EXPECT_EQ(thrown.back().at("round 6"), 0) << "a round gone from the tube onto the carrier";
    EXPECT_EQ(thrown.back().at("round 5"), 1);
    EXPECT_LT(thrown.back().at("follower"), rest.at("follower") - 0.1f) << "the follower pushed back a round's length";
    EXPECT_GT(thrown.back().at("tube spring"), rest.at("tube spring")) << "the tube spring longer";
    EXPECT_TRUE(monotonic(thrown, "follower", false));

    EXPECT_TRUE(monotonic(closing, "block", true));
    EXPECT_NEAR(closing.back().at("block"), rest.at("block"), 1e-4f) << "closed: the block up behind the bolt";
    EXPECT_NEAR(closing.back().at("mainspring"), rest.at("mainspring"), 1e-3f) << "the hammer stays cocked";
    // Compared with the end of the throw and not with rest, since the round that left the tube is
    // not put back by closing the lever.
    EXPECT_NEAR(closing.back().at("follower"), thrown.back().at("follower"), 1e-4f) << "the tube as the opening left it";
    EXPECT_EQ(closing.back().at("round 6"), 0);
}

} // namespace xray_actions_test
