// The menu's side of the game: the stock text, the store and web links (more games, rate, the
// privacy policy), the information panel and the rate panel.
#pragma once
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"

namespace game {

class UIManagerForMainScene : public engine::ComponentType<UIManagerForMainScene, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "UIManagerForMainScene";
    static constexpr std::string_view IOS_APP_ID = "6740155219";

    // The menu's manager; replaced by each menu that loads.
    static engine::Ref<UIManagerForMainScene> instance;
    static void resetClassState() { instance = nullptr; }
    static void classFields(engine::FieldVisitor& v) { v.field("instance", instance); }

    engine::Ref<engine::Text> bulletsTxt;
    std::string DeveloperName;
    engine::Ref<engine::GameObject> rateAppPanel;
    engine::Ref<engine::Animator> infoPanelAnimator;
    bool showPanelInfo = false;

    // "More Games": a confirmation; its "Yes" opens the publisher's page in the store.
    void MoreApps();
    void RateApp();
    void PrivacyPolicyLink();
    void ShowHideInfoPanel();
    void ShowAskPanelForRateApp();

    void awake() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;
};

} // namespace game
