// The app-wide owner of the dialogs every scene needs (the reward box, the pop-up dialog, the
// out-of-bullets alert, the bullet offer) and of the loading panel shown before an interstitial.
// In a gun scene it watches the stock each frame and opens the alert when it is empty; it shows
// the timed reward the game manager announces, and the notice the game starts with (a progress
// store that could not be read and was set aside).
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/ui/AddMoreBullets.h"
#include "game/ui/BulletAlertPannelScript.h"
#include "game/ui/PopUpPanel.h"
#include "game/ui/RewardPannelScript.h"

namespace game {

class SharedUIManager : public engine::ComponentType<SharedUIManager, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "SharedUIManager";

    static engine::Ref<SharedUIManager> Instance;
    static void resetClassState() { Instance = nullptr; }
    static void classFields(engine::FieldVisitor& v) { v.field("Instance", Instance); }

    bool isGoingToNextScene = false;

    PopUpPanel* popUpPanel() const { return _popUP.get(); }
    // The live instance's; null when there is none.
    static engine::GameObject* LoadingAdsPanel();
    static engine::CanvasGroup* CanvasGroupLoadingPanel();
    static BulletAlertPannelScript* alertPannelScript();
    static AddMoreBullets* addMoreBullets();
    static RewardPannelScript* rewardPannelScript();
    // Opens `box`, when there is one, with the notice that a feature needs an internet connection.
    static void showNoInternetNotice(RewardPannelScript* box);

    // The bullet offer, or a no-internet notice.
    void ShowAddMoreBullets();
    // The timed reward's box; its OK adds the bullets.
    void OnTimerReward(int Bullets);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    engine::Ref<RewardPannelScript> _rewardPannelScript;
    engine::Ref<PopUpPanel> _popUP;
    engine::Ref<BulletAlertPannelScript> _alertPannelScript;
    engine::Ref<AddMoreBullets> _addMoreBullets;
    engine::Ref<engine::GameObject> _LoadingPanel;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

} // namespace game
