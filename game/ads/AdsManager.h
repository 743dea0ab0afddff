// The app-wide link to the video-advertising service: it initialises the service with the game
// id of the settings, keeps the banner at the bottom of the menu, shows an interstitial behind
// the fading loading panel on the second arrival at the menu and every third after it, and
// shows rewarded videos whose bullets arrive when the player confirms the reward box.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/services/AdService.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class AdsManager : public engine::ComponentType<AdsManager, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "AdsManager";
    enum class VideoType { Skip = 0, Full = 1 };
    using ShowResult = engine::AdService::ShowResult;

    static engine::Ref<AdsManager> Instance;
    static void resetClassState() { Instance = nullptr; }
    static void classFields(engine::FieldVisitor& v) { v.field("Instance", Instance); }

    // A rewarded video is ready.
    static bool isVideoAvailableOrbiAds(engine::SceneHost& host);
    // An interstitial behind the loading panel, when "video" is ready; nothing otherwise.
    static void ShowInterstitial(engine::SceneHost& host);
    // The live instance's ShowOrbiAdsRewarded; nothing without one.
    static void requestRewarded();

    // A rewarded video when one is ready; its result goes to HandleAdResultRewardedOrbiAds.
    void ShowOrbiAdsRewarded();
    void RewardVideo() { ShowOrbiAdsRewarded(); }

    int adCounter() const { return adCounterAdCore; }

    void awake() override;
    void start() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    static constexpr std::string_view ORBI_REWARD_ZOON = "rewardedVideo";
    static constexpr std::string_view ORBI_SKIPPABLE_ZOON = "video";
    static constexpr std::string_view ORBI_BANNER_ZOON = "banner";

    static bool IsOrbiAdsAvaliable(engine::SceneHost& host, VideoType type);
    static void ShowOrbiVideoAds(engine::SceneHost& host, VideoType type, std::function<void(bool)> completed);
    void HandleAdResultRewardedOrbiAds(ShowResult result);
    void Init();
    void sceneLoaded(int buildIndex);
    engine::Routine bannerRoutine(int request);
    engine::Routine StartAnimation();

    std::string gameIdOrbiAds;
    bool isInit = false;
    int adCounterAdCore = 0;
    int bannerRequest_ = 0; // counts scene loads; a banner routine serves only the latest
};

} // namespace game
