/*
 * Adapts SharedUIManager's static accessors to the SharedDialogs interface. The single constant
 * object keeps no state: each call asks the manager again for its dialog, so a reference to it
 * stays usable when the manager changes, and a null dialog turns the call into a no-op or a false
 * or null result.
 */
#include "game/ui/SharedUIDialogs.h"

#include <utility>

#include "game/core/GameManager.h"
#include "game/ui/BulletText.h"
#include "game/ui/SharedUIManager.h"

namespace game {

namespace {

class SharedUIDialogs final : public SharedDialogs {
public:
    bool bulletAlertShowing() const override {
        BulletAlertPannelScript* alert = SharedUIManager::alertPannelScript();
        return alert && alert->isShowing();
    }
    void openBulletAlert() const override {
        if (BulletAlertPannelScript* alert = SharedUIManager::alertPannelScript())
            alert->Init(BulletAlert(GameManager::gameSettings().rewardVideoAmount(), nullptr, [] {}), nullptr);
    }
    void showNoInternetNotice() const override { SharedUIManager::showNoInternetNotice(SharedUIManager::rewardPannelScript()); }
    void showVideoReward(int amount, std::function<void()> onOk) const override {
        // Unlike SharedUIManager::OnTimerReward, this adds no bullets itself: what OK is to do
        // must come in `onOk`.
        if (RewardPannelScript* box = SharedUIManager::rewardPannelScript())
            box->Init(RewardTile("Congratulation!", wonTitle(amount), "SEE THE VIDEO FOR MORE COINS", amount), std::move(onOk));
    }
    engine::GameObject* loadingPanel() const override { return SharedUIManager::LoadingAdsPanel(); }
    engine::CanvasGroup* loadingPanelGroup() const override { return SharedUIManager::CanvasGroupLoadingPanel(); }
};

const SharedUIDialogs kDialogs{};

} // namespace

const SharedDialogs& sharedUIDialogs() { return kDialogs; }

} // namespace game
