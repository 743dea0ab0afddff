#include "game/ui/GunSelection.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/core/VideoAds.h"
#include "game/ui/SharedUIManager.h"

namespace game {

namespace {
constexpr const char* kCurGun = "curGun";
}

engine::GameObject* GunSelection::gunAt(int index) const {
    if (index < 0 || index >= static_cast<int>(listOgGun.size())) return nullptr;
    return listOgGun[static_cast<std::size_t>(index)].gun.get();
}

void GunSelection::lockArrows() {
    if (engine::Button* b = prevButton.get()) b->interactable = curPos > 0;
    if (engine::Button* b = nextButton.get()) b->interactable = curPos < static_cast<int>(listOgGun.size()) - 1;
}

void GunSelection::start() {
    engine::PreferenceStore& prefs = GameServices::prefs(host());
    if (!prefs.hasKey(kCurGun)) {
        lastPos = curPos;
        lockArrows();
        return;
    }
    const int stored = prefs.getInt(kCurGun, 0);
    // A stored index the list no longer has (the list was shortened) keeps the gun the scene
    // shows, as on a first run; the key is left for the next step to overwrite.
    if (!gunAt(stored)) {
        lastPos = curPos;
        lockArrows();
        return;
    }
    if (engine::GameObject* first = gunAt(0)) first->setActive(false);
    lastPos = curPos = stored;
    gunAt(curPos)->setActive(true);
    lockArrows();
}

void GunSelection::update() {
    if (engine::GameObject* b = addMoreBulletsButton.get()) b->setActive(GameServices::videoAds().rewardedReady(host()));
}

void GunSelection::step(int to) {
    lastPos = curPos;
    curPos = to;
    if (engine::GameObject* old = gunAt(lastPos)) old->setActive(false);
    if (engine::GameObject* now = gunAt(curPos)) now->setActive(true);
    GameServices::prefs(host()).setInt(kCurGun, curPos);
    lockArrows();
}

void GunSelection::Next() {
    if (curPos >= static_cast<int>(listOgGun.size()) - 1) return;
    step(curPos + 1);
}

void GunSelection::Prev() {
    if (curPos <= 0) return;
    step(curPos - 1);
}

void GunSelection::LoadLevelPlay() {
    engine::GameObject* gun = gunAt(curPos);
    if (!gun) return;
    if (auto* b = gun->getComponent<engine::Button>()) b->click();
}

void GunSelection::ShowInterstitial() { GameServices::videoAds().showInterstitial(host()); }

void GunSelection::ShowAddMoreBullets() {
    if (SharedUIManager* ui = SharedUIManager::Instance.get()) ui->ShowAddMoreBullets();
}

void GunSelection::SpendAllBullets() { PrefManager::SubStractBullets(host(), 1); }

void GunSelection::DeleteAllPrefs() { GameServices::prefs(host()).deleteAll(); }

void GunSelection::fields(engine::FieldVisitor& v) {
    v.field("listOgGun", listOgGun);
    v.field("lastPos", lastPos);
    v.field("curPos", curPos);
    v.field("addMoreBulletsButton", addMoreBulletsButton);
    v.field("prevButton", prevButton);
    v.field("nextButton", nextButton);
}

void GunSelection::methods(engine::MethodVisitor& v) {
    v.method("Next", [this] { Next(); });
    v.method("Prev", [this] { Prev(); });
    v.method("LoadLevelPlay", [this] { LoadLevelPlay(); });
    v.method("ShowInterstitial", [this] { ShowInterstitial(); });
    v.method("ShowAddMoreBullets", [this] { ShowAddMoreBullets(); });
    v.method("SpendAllBullets", [this] { SpendAllBullets(); });
    v.method("DeleteAllPrefs", [this] { DeleteAllPrefs(); });
}

} // namespace game
