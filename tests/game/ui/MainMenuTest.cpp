// The shipped main menu through the runner: launching a gun with and without bullets, the quit
// key, the carousel and its stored position, the add-more-bullets button, the store and web
// links, and the whole loop from a first start to a reward and back.
#include "game/ui/GunSelection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ShippedGame.h"
#include "tests/support/ShippedGuns.h"

namespace {

using testing_support::Played;
using testing_support::playShipped;

// One named runner script. The name goes into the failure trace, and the script may hold the
// placeholders that withLastGun fills in, so it is not always ready to run as written.
struct Flow {
    const char* name;
    const char* script;
};

// A flow's {last} is the carousel's last place and {lastGun} the gun there, from the build list.
std::string withLastGun(std::string script) {
    // The list must hold at least one gun: back() has no meaning on an empty list, and size() - 1
    // would wrap round to a huge number.
    const std::vector<std::string>& guns = testing_support::shippedGuns();
    // Each search begins again at the start of the text after a replacement, so the loop ends only
    // because no value contains its own key. The order of the two keys does not matter: the
    // closing brace keeps {last} from matching inside {lastGun}. With 7 guns, {last} becomes 6, as
    // places count from 0.
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{lastGun}", guns.back()}, {"{last}", std::to_string(guns.size() - 1)}})
        for (std::size_t at; (at = script.find(key)) != std::string::npos;) script.replace(at, key.size(), value);
    return script;
}

// Plays every flow even after one has failed, since the exit code is checked with EXPECT and not
// ASSERT. The flows count on each run starting with a store of its own: one in kCarousel expects
// curGun to be none although the flow before it has set 3.
void playAll(const Flow* flows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(flows[i].name);
        Played p = playShipped(withLastGun(flows[i].script), "menu.script");
        EXPECT_EQ(p.code, 0) << p.err;
    }
}

// The stock is written after the menu's first frames, so the launch meets the flow's number and
// not whatever the start left there. Scene numbers are places in the build list, where the menu is
// 0, so a gun's number is its carousel place plus one: myLoadLevel 3 loads AR-15, which stands at
// place 2. In the last flow the alert is still open after the scene change and still reads CANCEL;
// only after the decline does it read BACK.
const Flow kLaunching[] = {
    {"a stock of 5 loads the gun at once", R"(
load Menu
frames 2
pref int bullets 5
call "name:Menu Scripts" myLoadLevel 3
frames 1
expect scene == AR-15
)"},
    {"an empty stock online opens the alert reading CANCEL and loads nothing", R"(
load Menu
frames 2
pref int bullets 0
call "name:Menu Scripts" transfermyLoadLevel 1
frames 5
expect scene == Menu
expect active SharedUI/BulletAlert == true
expect text "SharedUI/BulletAlert/Decline/Home Text" == CANCEL
expect text "SharedUI/BulletAlert/Bullets Text" == "150 Bullets!"
click SharedUI/BulletAlert/Decline
frames 1
expect scene == Menu
expect active SharedUI/BulletAlert == false
)"},
    {"an empty stock offline opens the no-internet notice and loads nothing", R"(
load Menu
frames 2
online no
pref int bullets 0
click Canvas/Play
frames 5
expect scene == Menu
expect active SharedUI/Reward == true
expect text SharedUI/Reward/Title == "NO INTERNET CONNEECTION"
expect text SharedUI/Reward/Message == "Please enable internet Connection to use this feature"
)"},
    {"with the alert open a gun loads even with an empty stock; its decline then reopens the gun scene's own alert", R"(
load Menu
frames 2
pref int bullets 0
click Canvas/Play
frames 1
click Canvas/Guns/AK-47
frames 2
expect scene == AK-47
expect active SharedUI/BulletAlert == true
expect text "SharedUI/BulletAlert/Decline/Home Text" == CANCEL
click SharedUI/BulletAlert/Decline
frames 1
expect active SharedUI/BulletAlert == true
expect text "SharedUI/BulletAlert/Decline/Home Text" == BACK
expect scene == AK-47
)"},
};

// The count comes from the array itself, so a flow added to kLaunching is played without a change
// here.
TEST(StartSceneCS, AGunLoadsOnlyWithBulletsOtherwiseTheOfferOrTheNoticeOpens) { playAll(kLaunching, std::size(kLaunching)); }

// Quitting is read from the run's trace as a "quit" record. The menu must leave one in each state,
// and a gun scene must leave none for the same key.
TEST(StartSceneCS, TheBackKeyQuitsFromTheMenuAlsoWithADialogOpen) {
    struct Case {
        const char* name;
        const char* before;
    };
    // Each entry's script lines run between the menu's first frames and the key; the frames at
    // their end give the dialog or alert time to open before the key arrives.
    const Case cases[] = {{"no dialog", ""},
                          {"the More Games dialog open", "click \"Canvas/More Games\"\nframes 20\n"},
                          {"the alert open", "pref int bullets 0\nclick Canvas/Play\nframes 2\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key goes down and is never released, so the quit has to come from the press alone.
        Played p = playShipped(std::string("load Menu\nframes 2\n") + c.before + "key down escape\nframes 1\n", "quit.script");
        ASSERT_EQ(p.code, 0) << p.err;
        // At least one record is asked for, not exactly one, so a repeated quit request does not
        // fail the test.
        EXPECT_GE(p.trace.all("quit").size(), 1u);
    }
    Played gun = playShipped("load Menu\nframes 2\nload AK-47\nframes 2\nkey tap escape\n", "gun.script");
    // A script that broke off before the key would leave no quit record either, so the exit code
    // has to be right before the empty trace means anything.
    ASSERT_EQ(gun.code, 0) << gun.err;
    EXPECT_TRUE(gun.trace.all("quit").empty()) << "the back key quits from the menu only";
}

// Places count from 0, so a stored 3 is the fourth gun, Shotgun. curGun is written by a step that
// really moves: showing the menu, or pressing an arrow at either end, leaves the store as it was.
// After a first Next from place 0, curPos is 1, lastPos is 0 and curGun is 1. A stored 99 falls
// back to place 0, and the next step replaces it with 1. Flows that load the menu twice do so
// because the stored place is taken up when the scene starts.
const Flow kCarousel[] = {
    {"without curGun the scene's own gun stays and the first Next stores 1", R"(
load Menu
frames 2
expect pref curGun == none
expect "name:Menu Scripts" GunSelection.curPos == 0
expect active Canvas/Guns/AK-47 == true
click Canvas/Next
frames 1
expect pref curGun == 1
expect "name:Menu Scripts" GunSelection.lastPos == 0
expect active Canvas/Guns/AK-47 == false
expect active Canvas/Guns/Pistol == true
)"},
    {"a stored curGun of 3 shows the fourth gun", R"(
pref int curGun 3
load Menu
frames 2
expect active Canvas/Guns/AK-47 == false
expect active Canvas/Guns/Shotgun == true
expect "name:Menu Scripts" GunSelection.lastPos == 3
click Canvas/Play
frames 2
expect scene == Shotgun
)"},
    {"no wrap-around: Prev on the first and Next on the last change and store nothing", R"(
load Menu
frames 2
click Canvas/Prev
frames 1
expect pref curGun == none
expect "name:Menu Scripts" GunSelection.curPos == 0
pref int curGun {last}
load Menu
frames 2
expect active "Canvas/Guns/{lastGun}" == true
click Canvas/Next
frames 1
expect "name:Menu Scripts" GunSelection.curPos == {last}
expect pref curGun == {last}
expect active "Canvas/Guns/{lastGun}" == true
)"},
    {"an arrow with no gun to go to is locked, and unlocked once there is one", R"(
load Menu
frames 2
expect path:Canvas/Prev Button.interactable == false
expect path:Canvas/Next Button.interactable == true
click Canvas/Next
frames 1
expect path:Canvas/Prev Button.interactable == true
pref int curGun {last}
load Menu
frames 2
expect path:Canvas/Next Button.interactable == false
expect path:Canvas/Prev Button.interactable == true
click Canvas/Prev
frames 1
expect path:Canvas/Next Button.interactable == true
)"},
    {"a stored curGun outside the list shows the scene's own gun and the next step overwrites it", R"(
pref int curGun 99
load Menu
frames 2
expect "name:Menu Scripts" GunSelection.curPos == 0
expect active Canvas/Guns/AK-47 == true
click Canvas/Next
frames 1
expect pref curGun == 1
)"},
    {"the add-more-bullets button shows exactly while a rewarded video is ready", R"(
load Menu
frames 2
expect active "Canvas/Add Bullets" == true
ads ready rewardedVideo no
frames 1
expect active "Canvas/Add Bullets" == false
ads ready rewardedVideo yes
frames 1
expect active "Canvas/Add Bullets" == true
click "Canvas/Add Bullets"
frames 1
expect active SharedUI/AddMoreBullets == true
)"},
    {"spending one bullet of an empty stock leaves 0; erasing the store makes the next start a first one", R"(
load Menu
frames 2
pref int bullets 0
call "name:Menu Scripts" SpendAllBullets
expect pref bullets == 0
pref int bullets 2
call "name:Menu Scripts" SpendAllBullets
expect pref bullets == 1
call "name:Menu Scripts" DeleteAllPrefs
expect pref bullets == none
)"},
};

TEST(GunSelection, TheCarouselStepsWithoutWrappingAndRemembersItsGun) { playAll(kCarousel, std::size(kCarousel)); }

TEST(UIManagerForMainScene, TheStockTextIsTheWordAColonAndTheStockOnItsSecondLine) {
    // The frame after the new stock is needed for the text to take up 250 before it is printed.
    Played p =
        playShipped("load Menu\nframes 2\npref int bullets 250\nframes 1\nprint text \"Canvas/Bullets Txt\"\n", "text.script");
    ASSERT_EQ(p.code, 0) << p.err;
    // In the expected string the first break is a backslash and an n, two characters as the runner
    // writes them, and the last is the real line end of the print. The space before 250 belongs to
    // the menu's text.
    EXPECT_EQ(p.out, "Bullets:\\n 250\n") << "the runner prints a line break as \\n";
}

TEST(UIManagerForMainScene, StoreAndWebLinksOpenThroughTheUrlService) {
    // Button 0 is "No" and button 1 is "Yes", so the dialog is opened twice to try both. The 20
    // frames after each click let it finish opening or closing before the next click.
    Played p = playShipped(R"(
load Menu
frames 2
click "Canvas/More Games"
frames 20
click "SharedUI/PopUp/Buttons/Button 0"
frames 20
click "Canvas/More Games"
frames 20
click "SharedUI/PopUp/Buttons/Button 1"
frames 20
click Canvas/Rate
click Canvas/Privacy
frames 1
)",
                           "links.script");
    ASSERT_EQ(p.code, 0) << p.err;
    std::vector<std::string> urls;
    // The records are taken in the order they were made, so the comparison below checks the order
    // of the links as well as their addresses.
    for (auto* e : p.trace.all("url")) urls.push_back(std::get<std::string>(*e->find("url")));
    EXPECT_EQ(urls, (std::vector<std::string>{"market://search?q=pub:Quillmoor", "market://details?id=com.quillmoor.slidelock",
                                              "https://quillmoor.github.io/slidelock/privacy-policy.html"}))
        << "\"No\" opens nothing";
}

TEST(UIManagerForMainScene, TheInformationPanelOpensAndClosesThroughItsAnimator) {
    // The panel is checked by its flag and by its Content object, since the flag alone would not
    // show that the animator had acted on it. Content is also checked before the click, so that a
    // panel already open cannot pass.
    Played p = playShipped(R"(
load Menu
frames 2
expect active "Canvas/Info Panel/Content" == false
click Canvas/Info
frames 2
expect "name:Menu Scripts" UIManagerForMainScene.showPanelInfo == true
expect active "Canvas/Info Panel/Content" == true
click "Canvas/Info Panel/Content/Close"
frames 2
expect active "Canvas/Info Panel/Content" == false
)",
                           "info.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

TEST(WholeLoop, AFirstStartToARewardAndBackToTheMenuPlaysThrough) {
    // The path is built from the source folder, so the test does not depend on the directory it is
    // run from.
    std::ifstream file(std::string(SLIDELOCK_SOURCE_DIR) + "/tests/game/whole_loop.script");
    std::stringstream text;
    text << file.rdbuf();
    // A file that cannot be opened gives an empty text and no error of its own; stopping here
    // names that cause instead of a missing ad further down.
    ASSERT_FALSE(text.str().empty());
    Played p = playShipped(text.str(), "whole_loop.script");
    EXPECT_EQ(p.code, 0) << p.err;
    // Exactly one rewarded video must be recorded: none means the loop never reached its reward,
    // two that it was offered and played again.
    EXPECT_EQ(p.count("ad", "placement", "rewardedVideo"), 1u);
}

} // namespace
