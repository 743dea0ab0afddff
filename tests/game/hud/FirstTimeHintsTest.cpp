// The first-time hints on the shipped guns, through the runner: each gun's script in
// tests/fixtures/hints plays every step over its part and by its own gesture; a second run on the
// same data folder (a restart) shows none; SKIP ends them at once; the option off shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;
using testing_support::playShipped;

// Fixes the folder to "hints", so a case names only its script, such as "ak47.script".
std::string readFixture(const std::string& name) { return testing_support::fixtureScript("hints", name); }

// The one text object whose changes count as hint words; the scripts below check the same path
// with their own expects.
constexpr const char* kWord = "Canvas/hints/pointer/word";

// What the hint's word said, in order.
std::vector<std::string> words(const Played& p) {
    std::vector<std::string> said;
    // Text events without a path, or for another object, are passed over. One for this path must
    // carry a "text" string, as that is read without a check. Repeats are kept, so two guns that
    // say the same word give two entries.
    for (auto* e : p.trace.all("text"))
        if (auto* path = e->find("path"); path && std::get<std::string>(*path) == kWord)
            said.push_back(std::get<std::string>(*e->find("text")));
    return said;
}

TEST(FirstTimeHints, EachGunShowsItsGesturesOverItsPartsInTurnAndNotAgainAfterARestart) {
    struct Case {
        const char* script;
        // Goes unchanged into both the load line and the "hints seen" key of the restart script,
        // so it has to match both exactly. Names such as "Pump Shotgun" hold a space, hence the
        // quotes put round them there.
        const char* gun;
        // Compared as a whole list, so a missing, extra or reordered step fails the case.
        std::vector<std::string> steps;
    } cases[] = {
        {"ak47.script",
         "AK-47",
         {"hold to fire", "drag back and let go", "tap", "tap to switch LOCK, SEMI, AUTO", "tap to fold the stock",
          "drag forward to open the launcher"}},
        {"ar15.script",
         "AR-15",
         {"hold to fire", "drag back and let go", "tap", "tap to switch LOCK, SEMI, AUTO", "tap to fold the stock",
          "tap for the light"}},
        {"pistol.script", "Pistol", {"hold to fire", "drag back and let go", "tap"}},
        {"striker.script", "Striker Pistol", {"hold to fire", "drag back and let go", "tap"}},
        {"smg.script",
         "SMG",
         {"hold to fire", "drag back and let go", "tap", "tap to switch LOCK, SEMI, AUTO", "tap to fold the stock"}},
        {"shotgun.script", "Shotgun", {"hold to fire", "drag back and let go", "tap to fold the stock"}},
        {"pump.script", "Pump Shotgun", {"hold to fire", "drag the pump back and forward", "tap for the light"}},
        {"revolver.script", "Revolver", {"hold to fire", "tap to cock the hammer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh folder for each gun, alive through both of its runs: the mark the first run
        // leaves is there for the second, and none carries over to the next gun.
        engine::testing::TempFolder data;
        Played first = playShipped(readFixture(c.script), c.script, data.path().string());
        // An assert leaves the whole test, so the guns after a failed one are not played.
        ASSERT_EQ(first.code, 0) << first.err;
        EXPECT_EQ(words(first), c.steps);

        // The game started again on the same data: the gun is known, the hints stay hidden.
        const std::string again = std::string("pref int bullets 100\nload \"") + c.gun +
                                  "\"\nframes 2\nexpect active Canvas/hints == false\nexpect pref \"hints seen " + c.gun +
                                  "\" == 1\n";
        // This script never sets the gun's mark itself, so the 1 it expects has to come from the
        // first run's folder.
        Played second = playShipped(again, "again.script", data.path().string());
        EXPECT_EQ(second.code, 0) << second.err;
        // The script looks at the hints only after two frames; the trace covers the whole run, so
        // a word shown for a single frame fails here too.
        EXPECT_TRUE(words(second).empty());
    }
}

TEST(FirstTimeHints, OneTapOnSkipEndsThemForThatGunOnlyAndTheOptionOffOrASeenMarkShowsNone) {
    Played skip = playShipped(R"(pref int bullets 100
pref int hints 1
load AK-47
frames 2
expect active Canvas/hints == true
press path:Canvas/hints/SKIP
frames 1
release
frames 2
expect active Canvas/hints == false
expect pref "hints seen AK-47" == 1
expect pref "hints seen Pistol" == none
load Pistol
frames 2
expect active Canvas/hints == true
expect text Canvas/hints/pointer/word == "hold to fire"
)",
                              "skip.script");
    // The list compared next holds "hold to fire" twice, once from the AK-47 and once from the
    // Pistol. Had the press on SKIP also done the AK's first step, "drag back and let go" could
    // stand between them.
    EXPECT_EQ(skip.code, 0) << skip.err;
    // SKIP takes the press: the trigger under nothing fired, and the AK's first step was never done.
    EXPECT_EQ(words(skip), (std::vector<std::string>{"hold to fire", "hold to fire"}));

    // Two reasons for hiding, one after the other: the AK-47 is loaded with the option never set,
    // and firing it leaves no mark; the Revolver is loaded with the option on but its mark already
    // 1.
    Played none = playShipped(R"(pref int bullets 100
load AK-47
frames 2
expect active Canvas/hints == false
press tag:tr
frames 5
release
frames 30
expect pref "hints seen AK-47" == none
pref int hints 1
pref int "hints seen Revolver" 1
load Revolver
frames 2
expect active Canvas/hints == false
)",
                              "none.script");
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_TRUE(words(none).empty());
}

// The option in the menu's options, stored like the others, and what it does to the menu's line.
TEST(FirstTimeHints, TheOptionIsOffUntilTurnedOnKeptAcrossARestartAndShowHintsAgainClearsEveryMark) {
    // Shared by both runs, so the second starts with the option and the marks the first one
    // stored.
    engine::testing::TempFolder data;
    Played on = playShipped(R"(pref int bullets 100
load Menu
frames 2
expect active "Canvas/Menu Hint" == false
click Canvas/Options
frames 2
expect "path:Canvas/Hints and Keys/Content/Hints" Toggle.isOn == false
toggle "Canvas/Hints and Keys/Content/Hints" on
frames 1
expect pref hints == 1
click "Canvas/Hints and Keys/Content/Close"
frames 2
expect active "Canvas/Menu Hint" == true
expect text "Canvas/Menu Hint" == "Tap < or > to choose a gun, then PLAY"
click Canvas/Next
frames 2
expect active "Canvas/Menu Hint" == false
expect pref "hints seen menu" == 1
load AK-47
frames 2
expect active Canvas/hints == true
click Canvas/hints/SKIP
frames 1
expect pref "hints seen AK-47" == 1
)",
                            "on.script", data.path().string());
    // The second run builds on what this one stored, so it is not played if this one failed.
    ASSERT_EQ(on.code, 0) << on.err;

    // The menu's line starts hidden though the option is on, because its mark was kept; clearing
    // the marks brings it back. Next is not clicked in this run, yet the menu's mark is 1 again
    // after a gun was loaded and the menu came back. Turning the option off stores 0.
    Played again = playShipped(R"(load Menu
frames 2
expect active "Canvas/Menu Hint" == false
click Canvas/Options
frames 2
expect "path:Canvas/Hints and Keys/Content/Hints" Toggle.isOn == true
click "Canvas/Hints and Keys/Content/Show Hints Again"
frames 1
expect text "Canvas/Hints and Keys/Content/Message" == "Every gun shows its hints again."
expect pref "hints seen AK-47" == none
expect pref "hints seen menu" == none
click "Canvas/Hints and Keys/Content/Close"
frames 2
expect active "Canvas/Menu Hint" == true
pref int bullets 100
load AK-47
frames 2
expect active Canvas/hints == true
load Menu
frames 2
expect pref "hints seen menu" == 1
click Canvas/Options
frames 2
toggle "Canvas/Hints and Keys/Content/Hints" off
frames 1
expect pref hints == 0
)",
                               "again.script", data.path().string());
    EXPECT_EQ(again.code, 0) << again.err;
}

} // namespace
