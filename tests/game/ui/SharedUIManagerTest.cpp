// The shared UI manager and the bullet dialogs on the shipped scenes, played through the runner
// as a person would: the stock watch of a gun scene, the no-internet notice, the timed reward,
// the offer of bullets, and the notice the game starts with.
#include "game/ui/SharedUIManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/ui/PopUpPanel.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::playShipped;

// One flow to play: `name` labels a failure through SCOPED_TRACE, and `script` is the text handed
// to the runner.
struct Flow {
    const char* name;
    const char* script;
};

// Each script checks itself with `expect`; a failed one ends the run with 1 and says why.
const Flow kStockWatch[] = {
    {"the alert opens in a gun scene with an empty stock, reads BACK, and closes when the stock rises", R"(
load Menu
frames 2
pref int bullets 0
load AK-47
frames 3
expect active SharedUI/BulletAlert == true
expect text "SharedUI/BulletAlert/Decline/Home Text" == BACK
expect text "SharedUI/BulletAlert/Bullets Text" == "150 Bullets!"
frames 30
expect active SharedUI/BulletAlert == true
pref int bullets 5
frames 1
expect active SharedUI/BulletAlert == false
)"},
    {"BACK on the alert returns to the menu, where an empty stock opens nothing", R"(
load Menu
frames 2
pref int bullets 0
load AK-47
frames 2
click SharedUI/BulletAlert/Decline
frames 2
expect scene == Menu
expect name:SharedUI SharedUIManager.isGoingToNextScene == false
frames 30
expect active SharedUI/BulletAlert == false
expect active SharedUI/Reward == false
)"},
    {"without internet the notice opens, and after OK the scene stays silent until the next load", R"(
load Menu
frames 2
online no
pref int bullets 0
load Pistol
frames 2
expect active SharedUI/Reward == true
expect text SharedUI/Reward/Header == Alert!
expect text SharedUI/Reward/Title == "NO INTERNET CONNEECTION"
expect text SharedUI/Reward/Message == "Please Enable Internet Connection To Get Bullets"
expect active SharedUI/BulletAlert == false
click SharedUI/Reward/OK
frames 60
expect active SharedUI/Reward == false
expect scene == Pistol
load Pistol
frames 2
expect active SharedUI/Reward == true
)"},
    {"a negative stock is not an empty one", R"(
load Menu
frames 2
pref int bullets -3
load AK-47
frames 10
expect active SharedUI/BulletAlert == false
expect active SharedUI/Reward == false
)"},
};

// Each flow is played by its own playShipped call and sets the stock it needs itself. A zero exit
// code means that every `expect` in its script held. The check is an EXPECT, so one failing flow
// does not keep the later ones from running.
TEST(SharedUIManager, TheStockWatchOfAGunSceneOpensTheRightDialogAtTheRightTime) {
    for (const Flow& f : kStockWatch) {
        SCOPED_TRACE(f.name);
        auto p = playShipped(f.script, "watch.script");
        EXPECT_EQ(p.code, 0) << p.err;
    }
}

// The script has no `expect` of its own, because looking at the final state could not tell one
// opening from several. The test counts the openings in the run's trace instead.
TEST(SharedUIManager, TheAlertOpensOnceWhileTheStockStaysEmpty) {
    auto p = playShipped("load Menu\nframes 2\npref int bullets 0\nload AK-47\nframes 120\n", "once.script");
    ASSERT_EQ(p.code, 0) << p.err;
    int opened = 0;
    // Each "active" event carries the object's path and its new value. Only events with the value
    // true are counted, so a close would add nothing, while a close followed by a second opening
    // would make the count 2.
    for (auto* e : p.trace.all("active"))
        if (std::get<std::string>(*e->find("path")) == "SharedUI/BulletAlert" && std::get<bool>(*e->find("value"))) ++opened;
    EXPECT_EQ(opened, 1);
}

// The opening is bracketed: still closed after 5 frames, open after 7. The stock is then read
// twice around the click, 20 after 60 frames of waiting and 120 one frame after OK, so neither
// opening the dialog nor leaving it open pays out the 100.
TEST(SharedUIManager, ATimedRewardDueAtStartIsAnnouncedAndAddsItsBulletsOnlyOnOk) {
    // "zpn" a day and more in the past (tick 1 is in year 1): due at the first start after it.
    auto p = playShipped(R"(
pref int bullets 20
pref string zpn 1
load Menu
frames 5
expect active SharedUI/Reward == false
frames 2
expect active SharedUI/Reward == true
expect text SharedUI/Reward/Header == Congratulation!
expect text SharedUI/Reward/Title == "YOU JUST WON 100 BULLETS"
expect text SharedUI/Reward/Message == "COME BACK EVERYDAY FOR ADDITIONAL FREE BULLETS"
frames 60
expect pref bullets == 20
click SharedUI/Reward/OK
frames 1
expect pref bullets == 120
expect active SharedUI/Reward == false
)",
                         "reward.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

// The same call is made twice, first online and then after `online no`. The first opens the offer,
// the second leaves it closed and puts the notice in the Reward dialog. The message differs from
// the one the stock watch gives, so the script checks its exact text.
TEST(SharedUIManager, TheOfferShowsTheRewardVideoAmountOrTheNoInternetNotice) {
    auto p = playShipped(R"(
load Menu
frames 2
call name:SharedUI ShowAddMoreBullets
frames 1
expect active SharedUI/AddMoreBullets == true
expect text "SharedUI/AddMoreBullets/Bullets Text" == "150 Bullets!"
click SharedUI/AddMoreBullets/Decline
frames 1
expect active SharedUI/AddMoreBullets == false
online no
call name:SharedUI ShowAddMoreBullets
frames 1
expect active SharedUI/AddMoreBullets == false
expect text SharedUI/Reward/Title == "NO INTERNET CONNEECTION"
expect text SharedUI/Reward/Message == "Please enable internet Connection to use this feature"
click SharedUI/Reward/OK
frames 1
expect active SharedUI/Reward == false
)",
                         "offer.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

// What the window hands the game when the store set the player's progress aside at start: the
// shared dialog shows it over the menu, once, with only its OK.
TEST(SharedUIManager, TheNoticeTheGameStartsWithOpensOnceInTheDialog) {
    // The empty string is the ordinary start, where the dialog must stay closed.
    const std::string notices[] = {"Your saved progress could not be read;\nit is kept in the data folder as\nprefs.x", ""};
    for (const std::string& notice : notices) {
        SCOPED_TRACE(notice);
        testing_support::TestEngine t;
        // Set before startShipped, since the notice is picked up during the start and the one
        // frame after it.
        t.engine.services().notice = notice;
        testing_support::startShipped(t.engine, {.scene = 0, .keys = false});
        t.frames(1);
        // Both lambdas use the results of findByPath and getComponent unchecked, so a path missing
        // from the scene crashes the test instead of failing it.
        auto text = [&](const std::string& path) {
            return t.engine.findByPath("SharedUI/PopUp/" + path)->getComponent<engine::Text>()->text();
        };
        auto button = [&](int i) {
            return t.engine.findByPath("SharedUI/PopUp/Buttons/Button " + std::to_string(i))->getComponent<engine::Button>();
        };
        game::PopUpPanel* dialog = game::SharedUIManager::Instance->popUpPanel();
        ASSERT_NE(dialog, nullptr);
        // Taking the notice empties the service's copy, so a later load finds nothing to show.
        // With the empty notice this holds trivially.
        EXPECT_TRUE(t.engine.services().notice.empty()) << "the notice was not taken";
        if (notice.empty()) {
            // Thirty frames leave time for a dialog that opens late, which a check right after the
            // start would miss.
            t.frames(30);
            EXPECT_FALSE(dialog->Showing());
            continue;
        }
        EXPECT_TRUE(dialog->Showing());
        EXPECT_EQ(text("Title"), "Progress set aside");
        EXPECT_EQ(text("Message"), notice);
        EXPECT_EQ(text("Buttons/Button 0/Text"), "Ok");
        // An inactive second button is what leaves OK as the only choice.
        EXPECT_FALSE(button(1)->gameObject().activeSelf());
        t.frames(30);
        button(0)->click();
        t.frames(30);
        EXPECT_FALSE(dialog->Showing());
        // Loads scene 0 again within the same engine, so a notice still held anywhere would have
        // its chance to reopen the dialog.
        t.engine.loadSceneNow(0);
        t.frames(30);
        EXPECT_FALSE(dialog->Showing()) << "shown again when the menu loaded again";
    }
}

} // namespace
