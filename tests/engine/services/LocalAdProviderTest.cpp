/*
 * Drives the local ad provider by hand through initialising, showing, playing and reporting. A
 * video's time moves through advance, and results reach their callbacks from deliverResults, so a
 * test shows a video, advances it and then delivers before it looks at results. Refused shows need
 * no advance: their failure waits for the next delivery. The fixture gathers trace events and
 * results in two lists, which the tests compare in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LocalAdProvider.h"

using namespace engine;
using Result = AdService::ShowResult;

namespace {

// events stands before ads because the provider's trace callback writes into it. Members are
// destroyed in reverse order, so the list outlives the provider.
struct LocalAds : ::testing::Test {
    std::vector<TraceEvent> events;
    LocalAdProvider ads{[this](TraceEvent e) { events.push_back(std::move(e)); }};
    std::vector<Result> results;
    // Makes a callback that appends to the fixture's results. It holds the fixture's pointer, so
    // it also works for a provider local to a test, as long as the fixture lives.
    AdService::ResultCallback keep() {
        return [this](Result r) { results.push_back(r); };
    }
};

TEST_F(LocalAds, NothingIsReadyBeforeInitialisationAndEveryPlacementIsReadyAfter) {
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.initialize("1234", false);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_TRUE(ads.isReady("video"));
    // Readiness is held per placement: turning one off after initialisation leaves the other
    // ready.
    ads.setReady("video", false);
    EXPECT_FALSE(ads.isReady("video"));
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    // Just the initialize call leaves a trace event; the readiness queries and setReady add none.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*events[0].find("gameId")), "1234");
    EXPECT_EQ(std::get<bool>(*events[0].find("initialized")), true);
}

TEST_F(LocalAds, AnInitialisationSetToFailSucceedsLaterAsALateServiceWould) {
    ads.setInitializes(false);
    ads.initialize("1234", false);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_FALSE(ads.isReady("video"));
    // Allowing initialisation completes the request still pending from before, without a second
    // call to initialize.
    ads.setInitializes(true);
    EXPECT_TRUE(ads.isInitialized());
}

TEST_F(LocalAds, AVideoEndsAsItsQueuedResultSaysAndNeverInsideShow) {
    struct Case {
        const char* name;
        std::optional<Result> queued;
        const char* placement;
        float playFor; // seconds of frames of 1/60 s
        bool skipPressed;
        std::optional<Result> expected; // none: still playing
    };
    const Case cases[] = {
        {"nothing queued: plays its countdown to the end", std::nullopt, "rewardedVideo", 5.0f, false, Result::Finished},
        {"a frame short of the end still plays", std::nullopt, "rewardedVideo", 5.0f - 1.0f / 60, false, std::nullopt},
        {"queued skipped ends at once", Result::Skipped, "rewardedVideo", 1.0f / 60, false, Result::Skipped},
        {"queued failed ends at once", Result::Failed, "video", 1.0f / 60, false, Result::Failed},
        {"the skip button skips a video", std::nullopt, "video", 1.0f, true, Result::Skipped},
        {"a rewarded video has no skip button", std::nullopt, "rewardedVideo", 1.0f, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new provider for each case keeps queued results and playing videos apart. The results
        // list belongs to the fixture and is shared, so it is cleared by hand.
        LocalAdProvider local;
        local.initialize("1234", false);
        if (c.queued) local.queueResult(*c.queued);
        results.clear();
        local.show(c.placement, keep());
        // show must return before the callback runs, even when a queued result has already settled
        // how the video ends.
        EXPECT_TRUE(results.empty());
        ASSERT_NE(local.playing(), nullptr);
        EXPECT_EQ(local.playing()->skippable, std::string(c.placement) == "video");
        if (c.skipPressed) {
            // skip tells whether it took effect. On a rewarded video it returns false and the
            // countdown goes on.
            EXPECT_EQ(local.skip(), std::string(c.placement) == "video");
        }
        // Rounding gives exact frame counts: 5 s is 300 frames, and 5 s less 1/60 is 299.
        // Truncating the float product could drop a frame and blur the two cases.
        for (long i = std::lround(c.playFor * 60); i > 0; --i) local.advance(1.0f / 60);
        local.deliverResults();
        if (c.expected) {
            EXPECT_EQ(results, std::vector<Result>{*c.expected});
            EXPECT_EQ(local.playing(), nullptr);
        } else {
            EXPECT_TRUE(results.empty());
            EXPECT_NE(local.playing(), nullptr);
        }
    }
}

TEST_F(LocalAds, ANotReadyPlacementOrASecondShowFailsWithoutAVideoOrUsingAQueuedResult) {
    ads.initialize("1234", false);
    ads.setReady("rewardedVideo", false);
    // The queued result must survive both refusals: the placement that is not ready, and the
    // second show while a video plays. The one video that really starts then takes it.
    ads.queueResult(Result::Skipped);
    ads.show("rewardedVideo", keep());
    EXPECT_EQ(ads.playing(), nullptr);
    ads.setReady("rewardedVideo", true);
    ads.show("rewardedVideo", keep());
    ads.show("video", keep()); // while one plays
    ads.deliverResults();
    // Both failures arrive without any advance, while the accepted video is still playing and has
    // reported nothing.
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Failed}));
    ads.advance(0.01f);
    ads.deliverResults();
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Failed, Result::Skipped}));
    EXPECT_EQ(ads.videosShown(), 1);
}

TEST_F(LocalAds, AVideoShownFromAResultCallbackWaitsForTheNextDelivery) {
    ads.initialize("1234", false);
    // A length of zero ends a video on its first advance, so one advance and one delivery make a
    // full round.
    ads.setVideoSeconds(0);
    ads.show("video", [this](Result r) {
        results.push_back(r);
        ads.show("video", keep());
    });
    ads.advance(0.01f);
    // One delivery hands out one result although the callback starts another video. The finished
    // video must be cleared before its callback runs, or the new show would be refused as a second
    // one.
    EXPECT_EQ(ads.deliverResults(), 1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_NE(ads.playing(), nullptr);
    ads.advance(0.01f);
    EXPECT_EQ(ads.deliverResults(), 1);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(LocalAds, TheBannerShowsOnlyOnceInitialisedAndEveryCallIsReported) {
    // Before initialisation the banner stays hidden, but the call is still traced, which is why
    // bannerShow comes twice in the expected list.
    ads.showBanner("banner");
    EXPECT_FALSE(ads.bannerShown());
    ads.initialize("1234", false);
    ads.showBanner("banner");
    ads.setBannerPosition(AdService::BannerPosition::BottomCenter);
    EXPECT_TRUE(ads.bannerShown());
    ads.hideBanner(false);
    EXPECT_FALSE(ads.bannerShown());
    std::vector<std::string> calls;
    for (auto& e : events) calls.push_back(std::get<std::string>(*e.find("call")));
    EXPECT_EQ(calls, (std::vector<std::string>{"bannerShow", "initialize", "bannerShow", "bannerPosition", "bannerHide"}));
}

} // namespace
