/*
 * Adapts the VideoAds interface to AdsManager's static calls, so users of the interface need not
 * know the manager.
 */
#include "game/ads/AdsManagerVideos.h"

#include "game/ads/AdsManager.h"

namespace game {

namespace {

class AdsManagerVideos final : public VideoAds {
public:
    bool rewardedReady(engine::SceneHost& host) const override { return AdsManager::isVideoAvailableOrbiAds(host); }
    void showInterstitial(engine::SceneHost& host) const override { AdsManager::ShowInterstitial(host); }
    void requestRewarded() const override { AdsManager::requestRewarded(); }
};

// Has no state and lives as long as the program, as GameServices::provide requires.
const AdsManagerVideos kVideos{};

} // namespace

const VideoAds& adsManagerVideos() { return kVideos; }

} // namespace game
