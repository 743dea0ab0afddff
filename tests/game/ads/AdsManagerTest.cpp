// The ad manager on the shipped scenes through the runner and the local ad provider: the banner
// and the interstitial rhythm of arrivals at the menu, the loading panel, and rewarded videos
// that grant bullets only through the reward box.
#include "game/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ShippedGame.h"

namespace {

using testing_support::Played;
using testing_support::playShipped;

// Ad events with that call (and placement, when given).
int adCalls(const Played& p, std::string_view call, std::string_view placement = {}) {
    // The call name is compared first, so the placement field is read only on events of the asked
    // kind. Callers give a placement only with "show", the call whose events they need to tell
    // apart.
    int n = 0;
    for (auto* e : p.trace.all("ad")) {
        if (std::get<std::string>(*e->find("call")) != call) continue;
        if (!placement.empty() && std::get<std::string>(*e->find("placement")) != placement) continue;
        ++n;
    }
    return n;
}

// The menu is entered while the service is down, so the banner request has to wait for it. A
// single "bannerShow" after "ads init yes" means the waiting request went out once and was not
// repeated on later frames. The counter at 1 records one arrival, which is too early for an
// interstitial.
TEST(AdsManager, TheFirstArrivalAtTheMenuShowsTheBannerOnceTheServiceIsUpAndNoInterstitial) {
    auto p = playShipped(R"(
ads init no
load Menu
frames 60
expect name:AdsManager AdsManager.gameIdOrbiAds == 3416725
ads init yes
frames 31
expect name:AdsManager AdsManager.adCounterAdCore == 1
seconds 8
expect active SharedUI/LoadingPanel == false
)",
                         "banner.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(adCalls(p, "initialize"), 1);
    EXPECT_EQ(adCalls(p, "bannerShow"), 1);
    EXPECT_EQ(adCalls(p, "bannerPosition"), 1);
    EXPECT_EQ(adCalls(p, "show"), 0);
}

// The request made on the first menu visit must not fire in the gun scene once the service comes
// up. The count of 1 belongs to the second menu visit alone; 2 would mean the stale request was
// also carried out.
TEST(AdsManager, ABannerAskedForBeforeTheServiceWasUpStaysHiddenInTheGunSceneLoadedMeanwhile) {
    auto p = playShipped(R"(
ads init no
load Menu
frames 2
load AK-47
frames 2
ads init yes
seconds 2
expect name:LocalAdScreen LocalAdScreen.banner == false
load Menu
seconds 1
expect name:LocalAdScreen LocalAdScreen.banner == true
)",
                         "late.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(adCalls(p, "bannerShow"), 1);
}

TEST(AdsManager, InterstitialsComeOnTheSecondArrivalAndEveryThirdAfterAndTheBannerHidesInGunScenes) {
    // Eight arrivals at the menu, each back from a gun scene; each interstitial plays out.
    std::string script = "load Menu\nseconds 1\n";
    // One arrival before the loop and seven inside it make eight. The 7 seconds leave room for the
    // panel's fade and the video to end before the next load, so no arrival falls into an
    // unfinished interstitial.
    for (int i = 0; i < 7; ++i) script += "load AK-47\nframes 2\nload Menu\nseconds 7\n";
    script += "expect active SharedUI/LoadingPanel == false\n";
    auto p = playShipped(script, "rhythm.script");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(adCalls(p, "show", "video"), 3) << "arrivals 2, 5 and 8";
    // One hide for each of the seven gun scene loads, and one show for each of the eight arrivals,
    // including those that also play a video.
    EXPECT_EQ(adCalls(p, "bannerHide"), 7);
    EXPECT_EQ(adCalls(p, "bannerShow"), 8);
}

// The second arrival is the first with an interstitial. Twelve frames in, alpha is 0.4, or 1/30 a
// frame, so a straight fade is full at frame 30 and the check at frame 36 sees it held at 1. The
// video is checked only after a further 0.35 s, and the panel must be gone once it has played out.
TEST(AdsManager, TheLoadingPanelFadesInBeforeTheInterstitialAndGoesWhenItEnds) {
    auto p = playShipped(R"(
load Menu
frames 2
load AK-47
load Menu
frames 1
expect active SharedUI/LoadingPanel == true
frames 11
expect path:SharedUI/LoadingPanel CanvasGroup.alpha == 0.4
frames 24
expect path:SharedUI/LoadingPanel CanvasGroup.alpha == 1
seconds 0.35
expect name:LocalAdScreen LocalAdScreen.playing == video
seconds 5
expect active SharedUI/LoadingPanel == false
)",
                         "loading.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

// Readiness matters at two moments. Without it when the arrival is counted, the panel never opens
// and the counter stands at -1. If it is lost at 0.3 s, while the panel is already up, the panel
// must still be taken down, or it would stay over the menu with no video to end it.
TEST(AdsManager, NoInterstitialWhenVideoIsNotReadyAtTheCountAndThePanelClearedWhenItStopsBeingReadyDuringTheFade) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"not ready at the count", R"(
ads ready video no
load Menu
frames 2
load AK-47
load Menu
frames 2
expect name:AdsManager AdsManager.adCounterAdCore == -1
expect active SharedUI/LoadingPanel == false
seconds 2
)"},
        {"not ready any more at the end of the fade", R"(
load Menu
frames 2
load AK-47
load Menu
seconds 0.3
expect active SharedUI/LoadingPanel == true
ads ready video no
seconds 1
expect active SharedUI/LoadingPanel == false
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = playShipped(c.script, "video.script");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(adCalls(p, "show"), 0);
    }
}

TEST(AdsManager, ARewardedVideoGrantsTheAmountOnlyWhenFinishedAndOnlyOnOk) {
    struct Case {
        const char* name;
        const char* result; // the runner's `ads result` word
        bool rewarded;
    };
    const Case cases[] = {{"finished", "finished", true}, {"skipped", "skipped", false}, {"failed", "failed", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock is set to 7 after the menu has started, so a grant made at startup cannot
        // disturb the sum.
        std::string script =
            std::string("load Menu\nframes 2\npref int bullets 7\nads result ") + c.result +
            "\ncall name:SharedUI ShowAddMoreBullets\nframes 1\nclick SharedUI/AddMoreBullets/Accept\nseconds 5.1\n";
        // The finished case waits 30 frames with the reward box open to show that the stock stays
        // at 7 until OK is clicked; then 7 + 150 = 157.
        if (c.rewarded)
            script += R"(expect active SharedUI/Reward == true
expect text SharedUI/Reward/Title == "YOU JUST WON 150 BULLETS"
expect text SharedUI/Reward/Message == "SEE THE VIDEO FOR MORE COINS"
frames 30
expect pref bullets == 7
click SharedUI/Reward/OK
frames 1
expect pref bullets == 157
)";
        else script += "expect active SharedUI/Reward == false\nexpect pref bullets == 7\n";
        auto p = playShipped(script, "rewarded.script");
        ASSERT_EQ(p.code, 0) << p.err;
        EXPECT_EQ(adCalls(p, "show", "rewardedVideo"), 1);
        EXPECT_EQ(adCalls(p, "initialize"), std::string(c.result) == "skipped" ? 2 : 1) << "a skip initialises again";
    }
}

// The stock must be 0 before the gun scene loads for its alert to be there to accept. After OK the
// stock is 0 + 150 = 150 within one frame, and the alert gets one more frame to notice and close.
TEST(AdsManager, TheAlertOfAnEmptyGunSceneReopensBehindTheVideoAndClosesOnceTheRewardIsConfirmed) {
    auto p = playShipped(R"(
load Menu
frames 2
pref int bullets 0
load AK-47
frames 2
click SharedUI/BulletAlert/Accept
frames 1
expect active SharedUI/BulletAlert == true
expect name:LocalAdScreen LocalAdScreen.playing == rewardedVideo
seconds 5.1
expect active SharedUI/Reward == true
click SharedUI/Reward/OK
frames 1
expect pref bullets == 150
frames 1
expect active SharedUI/BulletAlert == false
expect scene == AK-47
)",
                         "alert.script");
    EXPECT_EQ(p.code, 0) << p.err;
}

} // namespace
