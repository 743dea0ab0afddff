// The three bullet dialogs on their own: content in, the object switched, the records' actions
// in their order, and the alert's decline label by scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/AddMoreBullets.h"
#include "game/ui/BulletAlertPannelScript.h"
#include "game/ui/RewardPannelScript.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

// Builds each dialog by hand on a test engine, with its text fields pointed at child objects made
// for the test. A test adds the dialog to an inactive object, wires its texts, calls Init with a
// record and then calls the dialog's own methods in place of taps. The record's actions write to
// the shared log or to a local flag, from which the test reads what ran and in which order.
struct Dialogs : ::testing::Test {
    testing_support::TestEngine t;
    std::vector<std::string> log;

    engine::Text& textOn(engine::GameObject& parent, const char* name) {
        auto& o = t.engine.activeScene().createObject(name, &parent);
        return o.addComponent<engine::Text>();
    }
    template <class D>
    D& dialog(const char* name, engine::Scene& s) {
        auto& o = s.createObject(name);
        // Switched off before the component is added, so the dialog starts closed and an active
        // object later on is the work of Init or of a reopening.
        o.setActive(false);
        return o.addComponent<D>();
    }
};

TEST_F(Dialogs, TheOfferShowsItsBulletsAndRunsItsActionsAroundClosing) {
    auto& offer = dialog<AddMoreBullets>("offer", t.engine.activeScene());
    offer.bulletTxt = &textOn(offer.gameObject(), "Bullets Text");
    offer.Init(BulletAlert(
                   50, [&] { log.push_back("success"); }, [&] { log.push_back("failed"); }),
               nullptr);
    EXPECT_TRUE(offer.gameObject().activeSelf());
    EXPECT_EQ(offer.bulletTxt->text(), "50 Bullets!");
    offer.OnNegative();
    EXPECT_FALSE(offer.gameObject().activeSelf());
    // Reopening goes without a new Init, so the text and both actions have to survive the closing:
    // OnPositive below still finds its action.
    offer.ShowAddMoreBulletsPanel();
    EXPECT_EQ(offer.bulletTxt->text(), "50 Bullets!") << "opened again as it was";
    offer.OnPositive(); // no ad manager runs here: no video, and no error
    EXPECT_FALSE(offer.gameObject().activeSelf());
    // Each action ran once, in the order of the presses, so neither closing nor reopening runs one
    // by itself.
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "success"}));
}

TEST_F(Dialogs, TheAlertKnowsWhetherItShowsAndNamesItsDeclineByScene) {
    struct Case {
        int buildIndex;
        const char* label;
    };
    // Both rounds use the same scene name and the same record. Only the build index differs, so
    // the label can follow nothing else: index 0 gives CANCEL and 3 gives BACK.
    for (const Case c : {Case{0, "CANCEL"}, Case{3, "BACK"}}) {
        SCOPED_TRACE(c.label);
        auto& scene = t.engine.newEmptyScene("scene", c.buildIndex);
        auto& alert = dialog<BulletAlertPannelScript>("alert", scene);
        alert.homeTxt = &textOn(alert.gameObject(), "Home Text");
        alert.bulletTxt = &textOn(alert.gameObject(), "Bullets Text");
        EXPECT_FALSE(alert.isShowing());
        alert.Init(BulletAlert(150, nullptr, nullptr), nullptr);
        EXPECT_TRUE(alert.isShowing());
        EXPECT_EQ(alert.homeTxt->text(), c.label);
        EXPECT_EQ(alert.bulletTxt->text(), "150 Bullets!");
        // The object is switched off from outside, past the dialog's own methods, so isShowing has
        // to follow the object's state and not a flag left by Init.
        alert.gameObject().setActive(false);
        EXPECT_FALSE(alert.isShowing());
    }
}

TEST_F(Dialogs, TheRewardBoxShowsItsRecordAndOkRunsTheCallbackThenCloses) {
    auto& box = dialog<RewardPannelScript>("reward", t.engine.activeScene());
    box.headerTxt = &textOn(box.gameObject(), "Header");
    box.titleTxt = &textOn(box.gameObject(), "Title");
    box.messageTxt = &textOn(box.gameObject(), "Message");
    // Starts false, so a true at the end proves two things at once: the callback ran, and the box
    // was still open while it did.
    bool openDuringCallback = false;
    box.Init(RewardTile("Congratulation!", "YOU JUST WON 50 BULLETS", "COME BACK", 50),
             [&] { openDuringCallback = box.gameObject().activeSelf(); });
    EXPECT_EQ(box.headerTxt->text(), "Congratulation!");
    EXPECT_EQ(box.titleTxt->text(), "YOU JUST WON 50 BULLETS");
    EXPECT_EQ(box.messageTxt->text(), "COME BACK");
    EXPECT_EQ(box.rewardTile.rewardAmount, 50);
    box.OkButton();
    EXPECT_TRUE(openDuringCallback);
    EXPECT_FALSE(box.gameObject().activeSelf());
    // A second Init on the same box replaces the callback of the first, here with null.
    box.Init(RewardTile("Alert!", "T", "M", 8888), nullptr);
    box.OkButton(); // no callback: only closes
    EXPECT_FALSE(box.gameObject().activeSelf());
}

} // namespace
} // namespace game
