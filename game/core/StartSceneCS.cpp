#include "game/core/StartSceneCS.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/ui/SharedUIManager.h"

namespace game {

void StartSceneCS::myLoadLevel(int count) {
    const int stock = PrefManager::GetBullets(host());
    BulletAlertPannelScript* alert = SharedUIManager::alertPannelScript();
    if (stock != 0 || (alert && alert->isShowing())) {
        GameServices::loadScene(host(), count);
        return;
    }
    if (GameServices::online(host())) {
        if (alert) alert->Init(BulletAlert(GameManager::gameSettings().rewardVideoAmount(), nullptr, [] {}), nullptr);
    } else {
        SharedUIManager::showNoInternetNotice(SharedUIManager::rewardPannelScript());
    }
}

void StartSceneCS::AppQuit() { GameServices::app(host()).quit(); }

void StartSceneCS::update() {
    if (host().input().getKey("escape")) AppQuit();
}

void StartSceneCS::fields(engine::FieldVisitor& v) { v.field("dialogAnimation", dialogAnimation); }

void StartSceneCS::methods(engine::MethodVisitor& v) {
    v.method("myLoadLevel", [this](int count) { myLoadLevel(count); });
    v.method("transfermyLoadLevel", [this](int count) { transfermyLoadLevel(count); });
    v.method("AppQuit", [this] { AppQuit(); });
}

} // namespace game
