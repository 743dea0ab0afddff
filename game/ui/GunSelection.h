// The menu's gun carousel: one gun shown at a time, the last one shown remembered ("curGun"),
// and the chosen gun launched through its own button's handlers. It also shows the
// add-more-bullets button only while a rewarded video is ready. Where the scene names its arrow
// buttons, an arrow that has no gun to go to is locked (drawn faded, taking no press).
// It holds any number of guns: the arrows, the Left and Right keys and a swipe (CarouselSwipe)
// page through them, each page's plate says where it is ("3 / 17"), and a gun's menu picture is
// given to its renderer only when its page or a neighbour of it comes into view, so the menu's
// start reads no picture it does not show.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace game {

// One gun of the carousel, as the scene file names it: { "gun": "Canvas/Guns/AK-47", "art":
// "menu/ak47.svg", "position": "Canvas/Guns/AK-47/Plate/Position" }. `art`, under the content's
// art folder, is the picture its renderer draws once its page comes near; a gun without one (a
// plate) draws what its renderer has. `position`, optional, shows where its page is ("3 / 17").
struct CarouselGun {
    engine::Ref<engine::GameObject> gun;
    std::string art;
    engine::Ref<engine::Text> position;
    void fields(engine::FieldVisitor& v) {
        v.field("gun", gun);
        v.field("art", art);
        v.field("position", position);
    }
};

// A panel or dialog that, while it is shown, covers the carousel: the keys leave it alone then.
// Named by its path, looked up when a key is pressed: the shared dialogs a later menu names are
// destroyed as duplicates, and the first menu's live on.
struct CarouselCover {
    std::string panel;
    void fields(engine::FieldVisitor& v) { v.field("panel", panel); }
};

class GunSelection : public engine::ComponentType<GunSelection, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "GunSelection";
    // How far a swiped page slides back or on in a second, in reference pixels.
    static constexpr float kSlideSpeed = 4800;

    std::vector<CarouselGun> listOgGun;
    int lastPos = 0;
    int curPos = 0;
    engine::Ref<engine::GameObject> addMoreBulletsButton;
    engine::Ref<engine::Button> prevButton; // optional
    engine::Ref<engine::Button> nextButton; // optional
    engine::Ref<engine::AudioSource> stepSound; // optional: played on a step by key or swipe
    std::vector<CarouselCover> coveredBy; // optional: the Left and Right keys step only while none is shown
    // The distance, in the canvas's reference pixels, from one page to the next while a swipe
    // shows two of them.
    float pageWidth = 1280;

    // One step along the carousel, storing "curGun"; nothing at either end.
    void Next();
    void Prev();
    // Presses the current gun's button, as a tap on it would.
    void LoadLevelPlay();
    void ShowInterstitial();
    void ShowAddMoreBullets();
    void SpendAllBullets();
    void DeleteAllPrefs();

    // A swipe over the carousel: the page follows the finger `dx` reference pixels from its
    // place (the neighbour it uncovers beside it); let go, it steps to that neighbour when it
    // went more than a sixth of a page (or `fling`), and slides back otherwise.
    void drag(float dx);
    void release(float dx, bool fling);
    // The page's offset from its place now (0 at rest).
    float offset() const { return offset_; }

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    void step(int to);
    bool covered() const;
    engine::GameObject* gunAt(int index) const;
    void lockArrows();
    // Gives the pictures of the page at `index` and its neighbours to their renderers, and
    // their plates their places.
    void showArtAround(int index);
    // Puts the current page at offset_ and the neighbour it uncovers beside it; the rest hidden.
    void placePages();
    void placeHome(int index);
    // Ends a swipe's slide at once: the current page at its place, its neighbour hidden.
    void settle();

    std::vector<float> homeX_; // each gun's place on the canvas at start
    float offset_ = 0;
    int beside_ = -1; // the neighbour shown during a swipe or its slide, or -1
    bool dragging_ = false;
};

} // namespace game
