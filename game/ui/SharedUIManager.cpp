/*
 * Opens the shared dialogs on three occasions: the bullet stock polled in update, the game
 * manager's timed reward, and a notice waiting in the services at start. awake must claim Instance
 * first, since start and the static accessors rely on it. isGoingToNextScene suspends the stock
 * check from a dialog's callback until a scene has loaded.
 */
#include "game/ui/SharedUIManager.h"

#include <string>
#include <utility>
#include "engine//loop/Singleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/ui/BulletText.h"

namespace game {

engine::Ref<SharedUIManager> SharedUIManager::Instance;

namespace {

constexpr const char* kNoInternetTitle = "NO INTERNET CONNEECTION";
constexpr const char* kNoticeTitle = "Progress set aside";
// A notice's amount is kept by the box but never shown.
constexpr int kNoticeAmount = 8888;

} // namespace

// In each of these accessors null can mean two things: no live manager, or a manager whose own
// reference is empty. Callers have to test the result either way.
engine::GameObject* SharedUIManager::LoadingAdsPanel() { return Instance ? Instance->_LoadingPanel.get() : nullptr; }
engine::CanvasGroup* SharedUIManager::CanvasGroupLoadingPanel() { return Instance ? Instance->_canvasGroup.get() : nullptr; }
BulletAlertPannelScript* SharedUIManager::alertPannelScript() { return Instance ? Instance->_alertPannelScript.get() : nullptr; }
AddMoreBullets* SharedUIManager::addMoreBullets() { return Instance ? Instance->_addMoreBullets.get() : nullptr; }
RewardPannelScript* SharedUIManager::rewardPannelScript() { return Instance ? Instance->_rewardPannelScript.get() : nullptr; }

void SharedUIManager::awake() {
    // An instance that loses the claim leaves before it subscribes to scene loads.
    if (!engine::claimSingleton(Instance, *this)) return;
    GameServices::onSceneLoaded(*this, [this](engine::Scene&) { isGoingToNextScene = false; });
}

// Once, by the instance that lives on: the dialog opens over the first scene.
void SharedUIManager::start() {
    // Without this test an instance that is not the claimed one could take the notice and open it
    // on its own dialog.
    if (Instance.get() != this) return;
    // The exchange empties the stored notice as it reads it, so a later start finds nothing to
    // show.
    std::string notice = std::exchange(host().services().notice, {});
    if (!notice.empty())
        if (PopUpPanel* dialog = _popUP.get()) dialog->ShowAsInfo(kNoticeTitle, notice, nullptr);
}

void SharedUIManager::onEnable() {
    // The subscription is keyed by this object, which is how onDisable drops it without keeping a
    // number.
    GameManager::OnRewardForTime.subscribe(*this, [this](int bullets) { OnTimerReward(bullets); });
}

void SharedUIManager::onDisable() { GameManager::OnRewardForTime.unsubscribe(*this); }

void SharedUIManager::update() {
    if (isGoingToNextScene) return;
    // The scene with build index 0 gets no stock check; it is also the one the alert's callback
    // loads.
    if (host().activeScene().buildIndex() == 0) return;
    BulletAlertPannelScript* alert = _alertPannelScript.get();
    int stock = PrefManager::GetBullets(host());
    bool alertShowing = alert && alert->isShowing();
    // Only an empty stock with no alert open goes past this block. With 5 bullets and the alert
    // open, the alert is closed; with 0 bullets and the alert open, it is left as it is, so Init
    // does not run again each frame.
    if (stock != 0 || alertShowing) {
        if (alertShowing && stock > 0) alert->gameObject().setActive(false);
        return;
    }
    if (GameServices::online(host())) {
        if (alert)
            alert->Init(BulletAlert(GameManager::gameSettings().rewardVideoAmount(), nullptr,
                                    [this] {
                                        // Raised before the load is requested, so that update
                                        // opens nothing more until the scene-loaded handler from
                                        // awake lowers it.
                                        isGoingToNextScene = true;
                                        GameServices::loadScene(host(), 0);
                                    }),
                        nullptr);
    } else if (RewardPannelScript* box = _rewardPannelScript.get()) {
        box->Init(RewardTile("Alert!", kNoInternetTitle, "Please Enable Internet Connection To Get Bullets", kNoticeAmount),
                  [this] { isGoingToNextScene = true; });
    }
}

void SharedUIManager::showNoInternetNotice(RewardPannelScript* box) {
    if (box)
        box->Init(RewardTile("Alert!", kNoInternetTitle, "Please enable internet Connection to use this feature", kNoticeAmount),
                  [] {});
}

void SharedUIManager::ShowAddMoreBullets() {
    // Offline, the notice replaces the offer, so this path opens the offer only with a connection.
    if (!GameServices::online(host())) {
        showNoInternetNotice(_rewardPannelScript.get());
        return;
    }
    if (AddMoreBullets* offer = _addMoreBullets.get())
        offer->Init(BulletAlert(GameManager::gameSettings().rewardVideoAmount(), nullptr, [] {}), nullptr);
}

void SharedUIManager::OnTimerReward(int Bullets) {
    // The bullets are added by the OK callback, not when the box opens. The callback captures the
    // host and the amount instead of `this`, so it does not need this manager, but the host must
    // outlive it.
    if (RewardPannelScript* box = _rewardPannelScript.get())
        box->Init(RewardTile("Congratulation!", wonTitle(Bullets), "COME BACK EVERYDAY FOR ADDITIONAL FREE BULLETS", Bullets),
                  [&h = host(), Bullets] { PrefManager::AddBullets(h, Bullets); });
}

void SharedUIManager::fields(engine::FieldVisitor& v) {
    v.field("isGoingToNextScene", isGoingToNextScene);
    v.field("_rewardPannelScript", _rewardPannelScript);
    v.field("_popUP", _popUP);
    v.field("_alertPannelScript", _alertPannelScript);
    v.field("_addMoreBullets", _addMoreBullets);
    v.field("_LoadingPanel", _LoadingPanel);
    v.field("_canvasGroup", _canvasGroup);
}

void SharedUIManager::methods(engine::MethodVisitor& v) {
    v.method("ShowAddMoreBullets", [this] { ShowAddMoreBullets(); });
    v.method("OnTimerReward", [this](int bullets) { OnTimerReward(bullets); });
}

} // namespace game
