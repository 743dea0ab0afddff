// The menu's gun carousel: one gun shown at a time, the last one shown remembered ("curGun"),
// and the chosen gun launched through its own button's handlers. It also shows the
// add-more-bullets button only while a rewarded video is ready. Where the scene names its arrow
// buttons, an arrow that has no gun to go to is locked (drawn faded, taking no press).
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Button.h"

namespace game {

// One gun of the carousel, as the scene file names it: { "gun": "Canvas/Guns/AK-47" }.
struct CarouselGun {
    engine::Ref<engine::GameObject> gun;
    void fields(engine::FieldVisitor& v) { v.field("gun", gun); }
};

class GunSelection : public engine::ComponentType<GunSelection, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "GunSelection";

    std::vector<CarouselGun> listOgGun;
    int lastPos = 0;
    int curPos = 0;
    engine::Ref<engine::GameObject> addMoreBulletsButton;
    engine::Ref<engine::Button> prevButton; // optional
    engine::Ref<engine::Button> nextButton; // optional

    // One step along the carousel, storing "curGun"; nothing at either end.
    void Next();
    void Prev();
    // Presses the current gun's button, as a tap on it would.
    void LoadLevelPlay();
    void ShowInterstitial();
    void ShowAddMoreBullets();
    void SpendAllBullets();
    void DeleteAllPrefs();

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;
    void methods(engine::MethodVisitor& v) override;

private:
    void step(int to);
    engine::GameObject* gunAt(int index) const;
    void lockArrows();
};

} // namespace game
