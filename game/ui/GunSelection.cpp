/*
 * Pages through a list of guns and stores the index of the chosen one in the preferences. After
 * start, each change of gun goes through step, whether it comes from the keys, from Next and Prev
 * or from a swipe. A swipe is a run of drag calls ended by release; they set offset_ and beside_,
 * and update then slides the pages until settle puts them at rest. start has to run first, because
 * every placement is measured from the home positions it records.
 */
#include "game/ui/GunSelection.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/ContentError.h"
#include "engine/core/ContentPath.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ArtFile.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Button.h"
#include "game/core/GameServices.h"
#include "game/core/PrefManager.h"
#include "game/core/VideoAds.h"
#include "game/ui/SharedUIManager.h"

namespace game {

namespace {
constexpr const char* kCurGun = "curGun";
// A page pulled past either end of the carousel follows the finger this much.
constexpr float kPastTheEnd = 0.3f;
} // namespace

// Null covers both an index outside the list and an entry whose object is gone, so callers use it
// as their bounds check too.
engine::GameObject* GunSelection::gunAt(int index) const {
    if (index < 0 || index >= static_cast<int>(listOgGun.size())) return nullptr;
    return listOgGun[static_cast<std::size_t>(index)].gun.get();
}

void GunSelection::lockArrows() {
    if (engine::Button* b = prevButton.get()) b->interactable = curPos > 0;
    // The cast to int comes before the subtraction: with an empty list the unsigned size minus 1
    // would wrap to a huge number and unlock the arrow. With one gun both arrows are locked.
    if (engine::Button* b = nextButton.get()) b->interactable = curPos < static_cast<int>(listOgGun.size()) - 1;
}

void GunSelection::start() {
    // Home positions are taken before any page moves and stay aligned with listOgGun, so an entry
    // without an object still gets a place, at 0.
    homeX_.clear();
    for (std::size_t i = 0; i < listOgGun.size(); ++i) {
        engine::GameObject* g = listOgGun[i].gun.get();
        homeX_.push_back(g ? g->transform().localPosition().x : 0.0f);
    }
    engine::PreferenceStore& prefs = GameServices::prefs(host());
    // A missing key becomes -1, which gunAt rejects just as it rejects a stored 7 in a list of 5.
    const int stored = prefs.hasKey(kCurGun) ? prefs.getInt(kCurGun, 0) : -1;
    // Without the key, or with a stored index the list no longer has (the list was shortened),
    // the carousel keeps the gun the scene shows, as on a first run; the key is left for the
    // next step to overwrite.
    if (!gunAt(stored)) {
        lastPos = curPos;
    } else {
        // Hiding comes before showing: with a stored index of 0 both lines touch the same gun, and
        // it must end up active.
        if (engine::GameObject* first = gunAt(0)) first->setActive(false);
        lastPos = curPos = stored;
        gunAt(curPos)->setActive(true);
    }
    showArtAround(curPos);
    lockArrows();
}

void GunSelection::showArtAround(int index) {
    // The neighbours are prepared along with the gun itself, so a drag has a picture to pull in.
    // At index 3 of 5 this covers 2 to 4 and the middle label reads "4 / 5"; at index 0 it covers
    // 0 and 1.
    for (int i = std::max(0, index - 1); i <= index + 1 && i < static_cast<int>(listOgGun.size()); ++i) {
        const CarouselGun& entry = listOgGun[static_cast<std::size_t>(i)];
        if (engine::Text* t = entry.position.get()) t->setText(std::to_string(i + 1) + " / " + std::to_string(listOgGun.size()));
        engine::GameObject* g = entry.gun.get();
        auto* r = g ? g->getComponent<engine::Renderer>() : nullptr;
        // Skipping art that is already set means a file is checked only when its picture changes,
        // not on every step.
        if (!r || entry.art.empty() || r->art == entry.art) continue;
        // The picture is read here for the first time, so it is checked here as the scene's
        // load checks the art it names.
        // (A scene built in code has no art folder: its art names the file itself.)
        const std::filesystem::path folder = r->artFolder();
        std::string problem;
        const std::filesystem::path file = folder.empty()
                                               ? std::filesystem::path(entry.art)
                                               : engine::contentFileWithin(folder.parent_path(), folder, entry.art, problem);
        if (problem.empty()) problem = engine::artFileProblem(file);
        if (!problem.empty())
            throw engine::ContentError("object " + gameObject().path() + ", component GunSelection, field listOgGun[" +
                                       std::to_string(i) + "].art: " + problem);
        r->art = entry.art;
    }
}

void GunSelection::placePages() {
    auto place = [&](int index, float dx) {
        engine::GameObject* g = gunAt(index);
        // homeX_ is empty until start has run, so nothing is moved before then.
        if (!g || static_cast<std::size_t>(index) >= homeX_.size()) return;
        engine::Vector3 at = g->transform().localPosition();
        at.x = homeX_[static_cast<std::size_t>(index)] + dx;
        g->transform().setLocalPosition(at);
    };
    place(curPos, offset_);
    // The neighbour keeps exactly one page width from the current gun, on the side its index
    // implies.
    if (beside_ >= 0 && beside_ != curPos) place(beside_, offset_ + (beside_ > curPos ? pageWidth : -pageWidth));
}

// dx is the whole distance since the press, not the change since the last call, so the offset is
// set rather than added to. Negative dx pulls in the next gun.
void GunSelection::drag(float dx) {
    if (listOgGun.empty()) return;
    dragging_ = true;
    const int want = dx < 0 ? curPos + 1 : curPos - 1;
    engine::GameObject* neighbour = dx != 0 ? gunAt(want) : nullptr;
    // When the pull changes sides, or an earlier slide is still under way, the page left over from
    // before is hidden and sent home first.
    if (beside_ >= 0 && beside_ != want && beside_ != curPos) {
        if (engine::GameObject* g = gunAt(beside_)) g->setActive(false);
        placeHome(beside_);
    }
    beside_ = neighbour ? want : -1;
    if (neighbour) neighbour->setActive(true);
    // With no gun on that side the page resists: a pull of 100 moves it by 30.
    offset_ = neighbour ? dx : dx * kPastTheEnd;
    placePages();
}

void GunSelection::release(float dx, bool fling) {
    if (!dragging_) return;
    dragging_ = false;
    // With a pageWidth of 600 the page must be pulled more than 100 to step, unless it was a
    // fling. Otherwise nothing changes here and update slides the page back.
    const bool far = std::fabs(dx) > pageWidth / 6 || (fling && dx != 0);
    const int to = dx < 0 ? curPos + 1 : curPos - 1;
    if (far && gunAt(to)) {
        // Saved before step overwrites curPos.
        const int from = curPos;
        step(to);
        // The new page goes on from where the finger left it, the old one beside it.
        beside_ = from;
        // step has just hidden the old gun, but it must stay visible while it slides out.
        if (engine::GameObject* g = gunAt(from)) g->setActive(true);
        // Rebases the offset on the new gun so nothing jumps. With a pageWidth of 600 and dx of
        // -150, the new gun starts at 450 and the old one, 600 to its left, stays at -150.
        offset_ = dx + (to > from ? pageWidth : -pageWidth);
        placePages();
        // Played here because update's own check sees only steps made during update.
        if (engine::AudioSource* s = stepSound.get()) s->play();
    }
}

void GunSelection::placeHome(int index) {
    engine::GameObject* g = gunAt(index);
    if (!g || index < 0 || static_cast<std::size_t>(index) >= homeX_.size()) return;
    engine::Vector3 at = g->transform().localPosition();
    at.x = homeX_[static_cast<std::size_t>(index)];
    g->transform().setLocalPosition(at);
}

// Ends any drag or slide at once: the neighbour is hidden, and both pages return to their home
// positions.
void GunSelection::settle() {
    if (beside_ >= 0 && beside_ != curPos) {
        if (engine::GameObject* g = gunAt(beside_)) g->setActive(false);
        placeHome(beside_);
    }
    beside_ = -1;
    offset_ = 0;
    dragging_ = false;
    placeHome(curPos);
}

void GunSelection::update() {
    if (engine::GameObject* b = addMoreBulletsButton.get()) b->setActive(GameServices::videoAds().rewardedReady(host()));
    engine::Input& in = host().input();
    const int was = curPos;
    const bool left = in.getKeyDown("left"), right = in.getKeyDown("right");
    if ((left || right) && !covered()) {
        // With both keys down in one frame, a gun in the middle of the list steps back and forth
        // to where it was, so no sound plays. At index 0 Prev does nothing and Next moves on to 1.
        if (left) Prev();
        if (right) Next();
    }
    if (curPos != was)
        if (engine::AudioSource* s = stepSound.get()) s->play();
    // At rest there is nothing to slide, and during a drag the finger alone sets the offset.
    if (dragging_ || (offset_ == 0 && beside_ < 0)) return;
    // A swiped page slides on to its place, or back to it.
    const float moved = kSlideSpeed * host().time().deltaTime;
    // Settling within the last frame's distance keeps the page from overshooting and swinging
    // around its place.
    if (std::fabs(offset_) <= moved) return settle();
    offset_ -= std::copysign(moved, offset_);
    placePages();
}

bool GunSelection::covered() const {
    // Panels are looked up by path on each call. One that is missing, or inactive through a
    // parent, does not cover the carousel.
    for (const CarouselCover& c : coveredBy)
        if (const engine::GameObject* panel = host().findByPath(c.panel); panel && panel->activeInHierarchy()) return true;
    return false;
}

void GunSelection::step(int to) {
    // Has to come before curPos changes, since settle sends home the gun curPos points to.
    settle();
    lastPos = curPos;
    curPos = to;
    if (engine::GameObject* old = gunAt(lastPos)) old->setActive(false);
    if (engine::GameObject* now = gunAt(curPos)) now->setActive(true);
    // Stored at every step, so the next start opens on this gun.
    GameServices::prefs(host()).setInt(kCurGun, curPos);
    showArtAround(curPos);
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
    // Launching is left to the gun's own button, so a gun without one does nothing.
    if (auto* b = gun->getComponent<engine::Button>()) b->click();
}

void GunSelection::ShowInterstitial() { GameServices::videoAds().showInterstitial(host()); }

void GunSelection::ShowAddMoreBullets() {
    if (SharedUIManager* ui = SharedUIManager::Instance.get()) ui->ShowAddMoreBullets();
}

void GunSelection::SpendAllBullets() { PrefManager::SubStractBullets(host(), 1); }

// The stored gun index goes too, so the next start takes the first-run path unless a step has
// saved one again.
void GunSelection::DeleteAllPrefs() { GameServices::prefs(host()).deleteAll(); }

void GunSelection::fields(engine::FieldVisitor& v) {
    v.field("listOgGun", listOgGun);
    v.field("lastPos", lastPos);
    // The scene's value matters when no usable index is stored, as start then keeps it.
    v.field("curPos", curPos);
    v.field("addMoreBulletsButton", addMoreBulletsButton);
    v.field("prevButton", prevButton);
    v.field("nextButton", nextButton);
    v.field("stepSound", stepSound);
    v.field("coveredBy", coveredBy);
    // Must be positive: at zero the neighbour would lie on top of the current gun and the
    // slightest pull would step.
    v.field("pageWidth", pageWidth, engine::Range::aboveZero());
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
