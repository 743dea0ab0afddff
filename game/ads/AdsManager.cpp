/*
 * Drives the ad service from scene loads and from explicit requests. awake claims the single
 * instance and subscribes to scene loads, start initialises the service, and each load then hides
 * the banner or starts a routine that waits to show it. An interstitial goes through
 * StartAnimation, which raises the loading panel, fades it in and plays the video, whose result
 * takes the panel down. A rewarded video has no fade and, when finished, hands the bullet grant to
 * the reward box as a callback.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <string>
#include "engine//loop/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/core/SharedDialogs.h"

namespace game {

engine::Ref<AdsManager> AdsManager::Instance;

namespace {

void hideLoadingPanel() {
    if (engine::GameObject* panel = GameServices::dialogs().loadingPanel()) panel->setActive(false);
}

} // namespace

bool AdsManager::IsOrbiAdsAvaliable(engine::SceneHost& host, VideoType type) {
    engine::AdService* ads = GameServices::ads(host);
    // A missing service counts as not ready, so a true result also tells the caller that the
    // service exists.
    return ads && ads->isReady(type == VideoType::Full ? ORBI_REWARD_ZOON : ORBI_SKIPPABLE_ZOON);
}

bool AdsManager::isVideoAvailableOrbiAds(engine::SceneHost& host) { return IsOrbiAdsAvaliable(host, VideoType::Full); }

void AdsManager::awake() {
    // A second manager stops here and never subscribes, so the menu counter moves once per load.
    if (!engine::claimSingleton(Instance, *this)) return;
    GameServices::onSceneLoaded(*this, [this](engine::Scene& s) { sceneLoaded(s.buildIndex()); });
}

void AdsManager::start() { Init(); }

void AdsManager::Init() {
    if (isInit) return;
    isInit = true;
    // gameSettings throws std::logic_error without a live GameManager, so one must have woken
    // before this runs.
    gameIdOrbiAds = GameManager::gameSettings().gameIdOrbiAds();
    if (engine::AdService* ads = GameServices::ads(host())) ads->initialize(gameIdOrbiAds, false);
}

void AdsManager::sceneLoaded(int buildIndex) {
    engine::AdService* ads = GameServices::ads(host());
    // Counted for gun scenes too, so a banner routine still waiting from an earlier load finds its
    // number outdated and stops.
    ++bannerRequest_;
    if (buildIndex != 0) {
        if (ads) ads->hideBanner(false);
        return;
    }
    startRoutine(bannerRoutine(bannerRequest_));
    ++adCounterAdCore;
    // From 0, the second menu load reaches 2 and asks for the video; the reset to -1 makes the
    // next three loads count 0, 1, 2, so the fifth asks again. The reset happens even when no
    // video was ready.
    if (adCounterAdCore == 2) {
        ShowInterstitial(host());
        adCounterAdCore = -1;
    }
}

engine::Routine AdsManager::bannerRoutine(int request) {
    for (;;) {
        engine::AdService* ads = GameServices::ads(host());
        // A later load has taken over: a gun scene (where the banner stays hidden) or another
        // arrival at the menu, whose own routine shows it.
        if (!ads || request != bannerRequest_) co_return;
        if (ads->isInitialized()) {
            ads->showBanner(ORBI_BANNER_ZOON);
            ads->setBannerPosition(engine::AdService::BannerPosition::BottomCenter);
            co_return;
        }
        // The service and the request number are both looked up afresh after each wait.
        co_await engine::waitSeconds(0.5f);
    }
}

void AdsManager::ShowInterstitial(engine::SceneHost& host) {
    if (!IsOrbiAdsAvaliable(host, VideoType::Skip)) return;
    if (AdsManager* self = Instance.get()) self->startRoutine(self->StartAnimation());
}

engine::Routine AdsManager::StartAnimation() {
    if (engine::GameObject* panel = GameServices::dialogs().loadingPanel()) panel->setActive(true);
    // Held as a Ref because the group may go away while the routine waits; the fade then runs its
    // time without touching it.
    engine::Ref<engine::CanvasGroup> group(GameServices::dialogs().loadingPanelGroup());
    struct Fade {
        float from, to, seconds;
    };
    static constexpr Fade kFades[] = {{0.0f, 0.4f, 0.2f}, {0.4f, 1.0f, 0.4f}};
    for (const Fade& fade : kFades) {
        // ChangeAlpha: the end value lands on the frame the progress reaches 1, and the fade
        // ends one frame later.
        float progress = 0;
        // Progress per second: 1 / 0.2 is 5, so a 0.05 s frame adds 0.25 and alpha goes from 0 to
        // 0.1. A long frame can carry progress past 1, which the min below caps.
        const float rate = 1.0f / fade.seconds;
        while (progress < 1.0f) {
            progress += host().time().deltaTime * rate;
            if (engine::CanvasGroup* g = group.get()) g->alpha = fade.from + (fade.to - fade.from) * std::min(progress, 1.0f);
            co_await engine::nextFrame();
        }
    }
    co_await engine::waitSeconds(0.3f);
    // The video may have stopped being ready during the fade: then no result would come to take
    // the panel down, so it goes now.
    if (!IsOrbiAdsAvaliable(host(), VideoType::Skip)) {
        hideLoadingPanel();
        co_return;
    }
    ShowOrbiVideoAds(host(), VideoType::Skip, nullptr);
}

void AdsManager::ShowOrbiVideoAds(engine::SceneHost& host, VideoType type, std::function<void(bool)> completed) {
    engine::AdService* ads = GameServices::ads(host);
    // Covers a null service as well, so `ads` can be used without a check below.
    if (!IsOrbiAdsAvaliable(host, type)) {
        if (completed) completed(false);
        return;
    }
    ads->show(type == VideoType::Full ? ORBI_REWARD_ZOON : ORBI_SKIPPABLE_ZOON, [completed](ShowResult result) {
        switch (result) {
        case ShowResult::Finished:
            hideLoadingPanel();
            if (completed) completed(true);
            break;
        case ShowResult::Skipped: hideLoadingPanel(); break;
        case ShowResult::Failed:
            if (completed) completed(false);
            hideLoadingPanel();
            break;
        }
    });
}

void AdsManager::ShowOrbiAdsRewarded() {
    if (!IsOrbiAdsAvaliable(host(), VideoType::Full)) return;
    // The result comes later, so the callback holds a Ref and drops the result if the manager is
    // gone by then.
    engine::Ref<AdsManager> self(this);
    GameServices::ads(host())->show(ORBI_REWARD_ZOON, [self](ShowResult result) {
        if (AdsManager* me = self.get()) me->HandleAdResultRewardedOrbiAds(result);
    });
}

void AdsManager::requestRewarded() {
    if (AdsManager* self = Instance.get()) self->ShowOrbiAdsRewarded();
}

void AdsManager::HandleAdResultRewardedOrbiAds(ShowResult result) {
    switch (result) {
    case ShowResult::Finished: {
        const int amount = GameManager::gameSettings().rewardVideoAmount();
        // No bullets are added here: the callback adds them, with the amount read now. It keeps
        // the host by reference, so the host must outlive the box.
        GameServices::dialogs().showVideoReward(amount, [&h = host(), amount] { PrefManager::AddBullets(h, amount); });
        hideLoadingPanel();
        break;
    }
    case ShowResult::Skipped:
        if (engine::AdService* ads = GameServices::ads(host())) ads->initialize(gameIdOrbiAds, false);
        hideLoadingPanel();
        break;
    case ShowResult::Failed: hideLoadingPanel(); break;
    }
}

void AdsManager::fields(engine::FieldVisitor& v) {
    v.field("gameIdOrbiAds", gameIdOrbiAds);
    v.field("isInit", isInit);
    v.field("adCounterAdCore", adCounterAdCore);
}

void AdsManager::methods(engine::MethodVisitor& v) {
    v.method("ShowOrbiAdsRewarded", [this] { ShowOrbiAdsRewarded(); });
    v.method("RewardVideo", [this] { RewardVideo(); });
    v.method("ShowInterstitial", [this] { ShowInterstitial(host()); });
}

} // namespace game
