/*
 * Runs the main scene's interface: it refreshes the bullet count, shows or hides the info panel,
 * and opens links and dialogs through the methods it registers by name. The info panel works in
 * two steps: ShowHideInfoPanel sets a bool on the animator, and update makes the content follow
 * the state the animator then reports.
 */
#include "game/ui/UIManagerForMainScene.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/PrefManager.h"
#include "game/ui/SharedUIManager.h"

namespace game {

engine::Ref<UIManagerForMainScene> UIManagerForMainScene::instance;

namespace {

void openUrl(const engine::Component& from, const std::string& url) { from.host().services().urls->open(url); }

} // namespace

void UIManagerForMainScene::awake() {
    // The latest instance to awake takes the place, with no claim as in SharedUIManager.
    instance = this;
    // If no object has that name, infoPanelAnimator keeps the value it had.
    if (engine::GameObject* info = host().findByName("Info Panel")) infoPanelAnimator = info->getComponent<engine::Animator>();
    // Starts as closed, so the first ShowHideInfoPanel call turns it to true and opens the panel.
    showPanelInfo = false;
}

void UIManagerForMainScene::update() {
    // Read anew each frame, so a change of stock needs no signal to reach the text.
    if (auto* t = bulletsTxt.get()) t->setText("Bullets:\n " + std::to_string(PrefManager::GetBullets(host())));
    // The engine's animator times states but moves nothing, so the panel's look (its child
    // "Content") follows the state here: shown in "Shown", hidden in any other.
    if (auto* a = infoPanelAnimator.get())
        if (engine::GameObject* content = a->gameObject().findChild("Content")) content->setActive(a->currentState() == "Shown");
}

void UIManagerForMainScene::MoreApps() {
    SharedUIManager* ui = SharedUIManager::Instance.get();
    PopUpPanel* dialog = ui ? ui->popUpPanel() : nullptr;
    if (!dialog) return;
    // The dialog belongs to the shared manager and may be answered after this object is gone, so
    // the callback holds a Ref and tests it before using the host.
    engine::Ref<UIManagerForMainScene> self(this);
    dialog->ShowAsConfirmation("More Games", "Visit our other games on store?", [self](bool yes) {
        if (yes && self) openUrl(*self, "market://search?q=pub:Quillmoor");
    });
}

void UIManagerForMainScene::RateApp() {
    openUrl(*this, "market://details?id=" + GameManager::gameSettings().packageIdentifier());
}

void UIManagerForMainScene::PrivacyPolicyLink() { openUrl(*this, GameManager::gameSettings().privacyPolicyUrl()); }

void UIManagerForMainScene::ShowHideInfoPanel() {
    showPanelInfo = !showPanelInfo;
    // Nothing is shown or hidden here; the content changes in update once the animator enters or
    // leaves "Shown".
    if (auto* a = infoPanelAnimator.get()) a->setBool("ShowInfoPanel", showPanelInfo);
}

void UIManagerForMainScene::ShowAskPanelForRateApp() {
    if (auto* p = rateAppPanel.get()) p->setActive(true);
}

void UIManagerForMainScene::fields(engine::FieldVisitor& v) {
    v.field("bulletsTxt", bulletsTxt);
    v.field("DeveloperName", DeveloperName);
    v.field("rateAppPanel", rateAppPanel);
    v.field("infoPanelAnimator", infoPanelAnimator);
    v.field("showPanelInfo", showPanelInfo);
}

void UIManagerForMainScene::methods(engine::MethodVisitor& v) {
    v.method("MoreApps", [this] { MoreApps(); });
    v.method("RateApp", [this] { RateApp(); });
    v.method("PrivacyPolicyLink", [this] { PrivacyPolicyLink(); });
    v.method("ShowHideInfoPanel", [this] { ShowHideInfoPanel(); });
    v.method("ShowAskPanelForRateApp", [this] { ShowAskPanelForRateApp(); });
}

} // namespace game
