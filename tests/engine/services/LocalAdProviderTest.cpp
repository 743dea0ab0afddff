#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalAdProvider.h"

using namespace engine;
using Result = AdService::ShowResult;

namespace {

struct LocalAds : ::testing::Test {
    std::vector<TraceEvent> events;
    LocalAdProvider ads{[this](TraceEvent e) { events.push_back(std::move(e)); }};
    std::vector<Result> results;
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
    ads.setReady("video", false);
    EXPECT_FALSE(ads.isReady("video"));
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<std::string>(*events[0].find("gameId")), "1234");
    EXPECT_EQ(std::get<bool>(*events[0].find("initialized")), true);
}

TEST_F(LocalAds, AnInitialisationSetToFailSucceedsLaterAsALateServiceWould) {
    ads.setInitializes(false);
    ads.initialize("1234", false);
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_FALSE(ads.isReady("video"));
    ads.setInitializes(true);
    EXPECT_TRUE(ads.isInitialized());
}

TEST_F(LocalAds, ResultsComeInQueueOrderAtDeliveryNeverInsideShow) {
    ads.initialize("1234", false);
    ads.queueResult(Result::Skipped);
    ads.queueResult(Result::Failed);
    ads.show("video", keep());
    ads.show("video", keep());
    ads.show("video", keep());
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ads.deliverResults(), 3);
    EXPECT_EQ(results, (std::vector<Result>{Result::Skipped, Result::Failed, Result::Finished}));
    EXPECT_EQ(ads.deliverResults(), 0);
}

TEST_F(LocalAds, APlacementThatIsNotReadyFailsWithoutUsingAQueuedResult) {
    ads.initialize("1234", false);
    ads.setReady("rewardedVideo", false);
    ads.queueResult(Result::Skipped);
    ads.show("rewardedVideo", keep());
    ads.setReady("rewardedVideo", true);
    ads.show("rewardedVideo", keep());
    ads.deliverResults();
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Skipped}));
    EXPECT_EQ(ads.videosShown(), 1);
}

TEST_F(LocalAds, AVideoShownFromAResultCallbackWaitsForTheNextDelivery) {
    ads.initialize("1234", false);
    ads.show("video", [this](Result r) {
        results.push_back(r);
        ads.show("video", keep());
    });
    EXPECT_EQ(ads.deliverResults(), 1);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(ads.deliverResults(), 1);
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(LocalAds, TheBannerShowsOnlyOnceInitialisedAndEveryCallIsReported) {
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
