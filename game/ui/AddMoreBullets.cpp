/*
 * Fills and opens a bullet offer, then answers it. Init keeps the record whose two callbacks
 * OnPositive and OnNegative later run, so it should come before either; with a default record both
 * callbacks are empty and are skipped.
 */
#include "game/ui/AddMoreBullets.h"
#include "engine//scene/GameObject.h"
#include "game/core/GameServices.h"
#include "game/core/VideoAds.h"
#include "game/ui/BulletText.h"

namespace game {

void AddMoreBullets::Init(BulletAlert record, std::function<void()>) {
    bulletAlert = std::move(record);
    if (auto* t = bulletTxt.get()) t->setText(bulletsText(bulletAlert.bullets));
    gameObject().setActive(true);
}

// Reopens the panel with whatever text and record it last had.
void AddMoreBullets::ShowAddMoreBulletsPanel() { gameObject().setActive(true); }

void AddMoreBullets::OnPositive() {
    // Runs before the video is even requested, so it cannot depend on whether one is watched.
    if (bulletAlert.OnSucess) bulletAlert.OnSucess();
    GameServices::videoAds().requestRewarded();
    gameObject().setActive(false);
}

void AddMoreBullets::OnNegative() {
    gameObject().setActive(false);
    if (bulletAlert.OnFailed) bulletAlert.OnFailed();
}

void AddMoreBullets::fields(engine::FieldVisitor& v) { v.field("bulletTxt", bulletTxt); }

void AddMoreBullets::methods(engine::MethodVisitor& v) {
    v.method("ShowAddMoreBulletsPanel", [this] { ShowAddMoreBulletsPanel(); });
    v.method("OnPositive", [this] { OnPositive(); });
    v.method("OnNegative", [this] { OnNegative(); });
}

} // namespace game
