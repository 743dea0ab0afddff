#include "game/core/StartSceneCS.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/core/SharedDialogs.h"

namespace game {

void StartSceneCS::myLoadLevel(int count) {
    const int stock = PrefManager::GetBullets(host());
    const SharedDialogs& dialogs = GameServices::dialogs();
    if (stock != 0 || dialogs.bulletAlertShowing()) {
        GameServices::loadScene(host(), count);
        return;
    }
    if (GameServices::online(host())) dialogs.openBulletAlert();
    else dialogs.showNoInternetNotice();
}

void StartSceneCS::AppQuit() {
    if (GameServices::app(host()).canQuit()) GameServices::app(host()).quit();
}

// Where the app cannot end itself the menu offers no QUIT, and the back key is left to the
// platform (a browser's own back leaves the page).
void StartSceneCS::start() {
    if (GameServices::app(host()).canQuit()) return;
    if (engine::GameObject* quit = host().findByName(kQuitButton)) quit->setActive(false);
}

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
