// The pop-up dialog of the shipped shared UI: the confirmation and information forms, the
// button limit, taps while it closes and the back key, on the real frame loop.
#include "game/ui/PopUpPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/ui/SharedUIManager.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TestEngine.h"

namespace game {
namespace {

// Opens the shipped menu and finds the shared dialog through its manager. The dialog pointer is
// borrowed from the engine's scene objects, so it is good only as long as t lives. The helpers
// look widgets up by path on each call and do not check for null: a wrong index or child name
// crashes instead of failing neatly.
struct ShippedDialog : ::testing::Test {
    testing_support::TestEngine t;
    PopUpPanel* dialog = nullptr;

    ShippedDialog() {
        testing_support::startShipped(t.engine, {.scene = 0, .keys = false});
        t.frames(1);
        dialog = SharedUIManager::Instance->popUpPanel();
    }
    // Only 0 and 1 exist. The lookup has to find hidden buttons too, since active(1) is asked
    // about a button that is switched off.
    engine::Button& button(int i) {
        return *t.engine.findByPath("SharedUI/PopUp/Buttons/Button " + std::to_string(i))->getComponent<engine::Button>();
    }
    std::string label(int i) {
        return t.engine.findByPath("SharedUI/PopUp/Buttons/Button " + std::to_string(i) + "/Text")
            ->getComponent<engine::Text>()
            ->text();
    }
    std::string text(const char* child) {
        return t.engine.findByPath(std::string("SharedUI/PopUp/") + child)->getComponent<engine::Text>()->text();
    }
    bool active(int i) { return button(i).gameObject().activeSelf(); }
    // Takes two frames, one with the key down and one with it up, which count towards any
    // animation that is running.
    void pressKey(const char* key) {
        t.engine.input().queueKey(key, true);
        t.frames(1);
        t.engine.input().queueKey(key, false);
        t.frames(1);
    }
};

TEST_F(ShippedDialog, AConfirmationShowsNoAndYesAndYesClosesItAndAnswersTrueAtOnce) {
    std::vector<bool> answers;
    dialog->ShowAsConfirmation("More Games", "Visit our other games on store?", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(text("Title"), "More Games");
    EXPECT_EQ(text("Message"), "Visit our other games on store?");
    EXPECT_EQ(label(0), "No");
    EXPECT_EQ(label(1), "Yes");
    // The texts above are read before any frame has run, so binding them is immediate; only the
    // opening animation needs these frames.
    t.frames(30);
    EXPECT_EQ(dialog->CurrentShowState(), ShowState::Show);
    button(1).click();
    // No frame runs between the click and this check, so the answer comes from inside the click
    // and does not wait for the closing to end.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(dialog->CurrentShowState(), ShowState::HideAnimation);
    t.frames(30);
    EXPECT_FALSE(dialog->Showing());
}

TEST_F(ShippedDialog, AnInformationBoxShowsOnlyItsOkButton) {
    int closed = 0;
    dialog->ShowAsInfo("Note", "Saved", [&] { ++closed; });
    EXPECT_TRUE(active(0));
    EXPECT_FALSE(active(1));
    EXPECT_EQ(label(0), "Ok");
    t.frames(30);
    button(0).click();
    EXPECT_EQ(closed, 1);
}

TEST_F(ShippedDialog, TooManyButtonsChangesNothing) {
    dialog->ShowAsInfo("Before", "Unchanged", nullptr);
    // One button more than the dialog's two widgets, with new texts as well, so that a partial
    // change would be seen.
    PopUpPanel::ViewModel three{"After", "Changed", {{"A", nullptr}, {"B", nullptr}, {"C", nullptr}}};
    try {
        dialog->setMViewModel(three);
        FAIL() << "bound three buttons to two widgets";
    } catch (const TooManyButtons& e) {
        EXPECT_STREQ(e.what(), "Too Many Buttons");
    }
    // The widgets and the stored model are both checked: the limit has to be tested before either
    // is written, or the two would disagree after the throw.
    EXPECT_EQ(text("Title"), "Before");
    EXPECT_EQ(dialog->MViewModel().Title, "Before");
    EXPECT_EQ(label(0), "Ok");
    EXPECT_FALSE(active(1));
}

TEST_F(ShippedDialog, ATapWhileItClosesRunsTheCallbackAgainAndRestartsTheClosing) {
    int no = 0;
    // Counts only the "No" answers, so the 2 below means that both taps gave false.
    dialog->ShowAsConfirmation("Quit?", "", [&](bool yes) { no += yes ? 0 : 1; });
    t.frames(30);
    button(0).click();
    t.frames(6); // 0.1 s into the 0.2 s closing
    EXPECT_EQ(dialog->CurrentShowState(), ShowState::HideAnimation);
    button(0).click();
    EXPECT_EQ(no, 2);
    t.frames(9); // 0.25 s after the first tap, 0.15 s after the second
    EXPECT_TRUE(dialog->Showing()) << "the closing began again at the second tap";
    // Now 0.25 s after the second tap, past the 0.2 s that the restarted closing takes.
    t.frames(6);
    EXPECT_FALSE(dialog->Showing());
}

TEST_F(ShippedDialog, TheBackKeyClosesItWithoutAnyCallback) {
    int answers = 0;
    dialog->ShowAsConfirmation("More Games", "?", [&](bool) { ++answers; });
    t.frames(30);
    pressKey("escape");
    t.frames(30);
    EXPECT_FALSE(dialog->Showing());
    // Stays 0 for either answer: the back key does not count as "No", so a caller that waits for
    // false hears nothing.
    EXPECT_EQ(answers, 0);
}

} // namespace
} // namespace game
