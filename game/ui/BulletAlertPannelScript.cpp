/*
 * Runs the out-of-bullets offer from Init to the player's answer. Init stores the record and
 * activates the object, onEnable then words the decline button, and the answer runs one of the
 * record's callbacks and deactivates the object again.
 */
#include "game/ui/BulletAlertPannelScript.h"
#include "engine//scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "game/core/GameServices.h"
#include "game/core/VideoAds.h"
#include "game/ui/BulletText.h"

namespace game {

void BulletAlertPannelScript::Init(BulletAlert record, std::function<void()>) {
    bulletAlert = std::move(record);
    if (auto* t = bulletTxt.get()) t->setText(bulletsText(bulletAlert.bullets));
    gameObject().setActive(true);
}

void BulletAlertPannelScript::OnPositive() {
    if (bulletAlert.OnSucess) bulletAlert.OnSucess();
    gameObject().setActive(false);
    GameServices::videoAds().requestRewarded();
}

void BulletAlertPannelScript::OnNegative() {
    // Hidden before the callback, so whatever the callback does to the object's active state
    // stands.
    gameObject().setActive(false);
    if (bulletAlert.OnFailed) bulletAlert.OnFailed();
}

void BulletAlertPannelScript::onEnable() {
    isShowing_ = true;
    // Chosen again at each enabling: build index 0 gives "CANCEL", any other index "BACK".
    if (auto* t = homeTxt.get()) t->setText(host().activeScene().buildIndex() != 0 ? "BACK" : "CANCEL");
}

void BulletAlertPannelScript::onDisable() { isShowing_ = false; }

void BulletAlertPannelScript::fields(engine::FieldVisitor& v) {
    v.field("bulletTxt", bulletTxt);
    v.field("homeTxt", homeTxt);
}

void BulletAlertPannelScript::methods(engine::MethodVisitor& v) {
    v.method("OnPositive", [this] { OnPositive(); });
    v.method("OnNegative", [this] { OnNegative(); });
}

} // namespace game
