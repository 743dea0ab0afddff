#include "game/core/GameServices.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/SharedDialogs.h"
#include "game/core/VideoAds.h"

namespace game {

namespace {

class NoDialogs final : public SharedDialogs {
public:
    bool bulletAlertShowing() const override { return false; }
    void openBulletAlert() const override {}
    void showNoInternetNotice() const override {}
    void showVideoReward(int, std::function<void()>) const override {}
    engine::GameObject* loadingPanel() const override { return nullptr; }
    engine::CanvasGroup* loadingPanelGroup() const override { return nullptr; }
};

class NoVideoAds final : public VideoAds {
public:
    bool rewardedReady(engine::SceneHost&) const override { return false; }
    void showInterstitial(engine::SceneHost&) const override {}
    void requestRewarded() const override {}
};

const NoDialogs kNoDialogs{};
const NoVideoAds kNoVideoAds{};
// Set by the registrations of the layers above; the same providers each time.
const SharedDialogs* providedDialogs = &kNoDialogs;
const VideoAds* providedVideoAds = &kNoVideoAds;

} // namespace

engine::PreferenceStore& GameServices::prefs(engine::SceneHost& host) { return host.prefs(); }

// The app service is dereferenced unchecked, as is reachability in online(), so a host must supply
// both; the ad service is passed on as a pointer that may be null.
engine::AppServices& GameServices::app(engine::SceneHost& host) { return *host.services().app; }

engine::AdService* GameServices::ads(engine::SceneHost& host) { return host.services().ads; }

bool GameServices::online(engine::SceneHost& host) { return host.services().reachability->online(); }

void GameServices::loadScene(engine::SceneHost& host, int buildIndex) { host.loadScene(buildIndex); }

void GameServices::onSceneLoaded(const engine::Component& owner, std::function<void(engine::Scene&)> fn) {
    // Captures the owner's id, not a reference, because the listener may be called after the owner
    // is gone; the alive check then skips fn.
    owner.host().addSceneLoadedListener([id = owner.id(), fn = std::move(fn)](engine::Scene& s) {
        if (engine::Object::alive(id)) fn(s);
    });
}

// Keeps only the address, and a later call replaces the earlier provider.
void GameServices::provide(const SharedDialogs& dialogs) { providedDialogs = &dialogs; }

void GameServices::provide(const VideoAds& ads) { providedVideoAds = &ads; }

const SharedDialogs& GameServices::dialogs() { return *providedDialogs; }

const VideoAds& GameServices::videoAds() { return *providedVideoAds; }

} // namespace game
