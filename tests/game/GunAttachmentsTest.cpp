// The attachments of the shipped gun scenes, worked on the runner as a person would: the
// AK-47's folding stock and grenade launcher, the AR-15's light, sliding stock and dust cover,
// the shotgun's stock that puts it on safe, the pump gun's light, and the cases' landing sounds.
// Touches are given in pixels of the 1280x720 screen: each gun's camera shows 72 pixels a world
// unit around its view's centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::Played;

Played play(const std::string& script) { return testing_support::playShipped(script, "attachments.script"); }

struct View {
    float x, y; // the camera's centre, world units
    std::string at(float wx, float wy) const {
        return std::to_string(std::lround(640 + (wx - x) * 72)) + " " + std::to_string(std::lround(360 + (wy - y) * 72));
    }
};

// A finger on a world point dragged `pixels` along x in `steps` frames, then lifted.
std::string touchDrag(const View& v, float wx, float wy, int pixels, int steps) {
    std::string s = "touch begin 1 " + v.at(wx, wy) + "\nframes 1\n";
    for (int i = 0; i < steps; ++i) s += "touch move 1 " + std::to_string(pixels) + " 0\nframes 1\n";
    return s + "touch end 1\nframes 1\n";
}

std::string touchTap(const View& v, float wx, float wy) {
    return "touch begin 1 " + v.at(wx, wy) + "\nframes 1\ntouch end 1\nframes 1\n";
}

TEST(GunAttachments, TheAk47sStockFoldsAndItsLauncherIsOpenedLoadedClosedAndFired) {
    const View ak{1.59f, -0.44f};
    const std::string handle = "\"path:parts/pivot/granade lancher/handle\" launcherRep.";
    Played p = play(
        "pref int bullets 100\nload AK-47\nseconds 0.5\n"
        "tap \"path:stock latch\"\nseconds 0.5\n"
        "expect \"path:stock latch\" KunMove.currentPosRotate == 1\n"
        "expect \"path:parts/pivot/folding stock\" Transform.rotation == \"0 0 1 0\"\n"
        // open: six pixels a frame move the launcher 0.4, three frames open it fully
        + touchDrag(ak, 6.1f, -0.3f, 6, 4) + "seconds 1\n" + "expect " + handle + "launcherRepOpened == true\n" +
        touchTap(ak, 4.73f, -1.4f) + "seconds 0.7\nexpect " + handle + "isLoaded == true\n" + touchDrag(ak, 7.3f, -0.3f, -6, 4) +
        "expect " + handle + "ammoInBarrel == true\n" + touchTap(ak, 3.5f, -0.75f) + "frames 2\nexpect " + handle +
        "isFired == true\n" + "expect active \"path:parts/pivot/granade lancher/dodatak/case\" == true\n" +
        // opened again the empty case drops
        touchDrag(ak, 6.1f, -0.3f, 6, 4) + "expect " + handle + "isFired == false\n" +
        "tap \"path:stock latch\"\nseconds 0.5\nexpect \"path:stock latch\" KunMove.currentPosRotate == 0\n");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/kundak close"), 1u);
    EXPECT_EQ(p.sounds("sounds/kundak open"), 1u);
    EXPECT_EQ(p.sounds("sounds/launcher open"), 2u);
    EXPECT_EQ(p.sounds("sounds/launcher close"), 1u);
    EXPECT_EQ(p.sounds("sounds/launcher fire"), 1u);
    EXPECT_EQ(p.sounds("sounds/fire"), 0u) << "the rifle itself does not fire";
    EXPECT_EQ(p.count("animator", "state", "shell drop"), 1u);
}

TEST(GunAttachments, TheAr15sLightStockAndDustCoverEachWorkByATouch) {
    const View ar{1.0f, 0.12f};
    Played p = play("pref int bullets 100\nload AR-15\nseconds 0.5\n" + touchTap(ar, 5.2f, 0.02f) +
                    "expect active path:beam == true\nexpect active path:light/lens == true\n" +
                    "tap path:stock\nseconds 0.5\nexpect path:stock Transform.localPosition == \"-4.2 0.5 0\"\n"
                    "tap \"path:door cover\"\nseconds 0.3\nexpect \"path:door cover\" Transform.localPosition == \"1 0.45 0\"\n" +
                    touchTap(ar, 5.2f, 0.02f) + "expect active path:beam == false\n");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/light switch"), 2u);
    EXPECT_EQ(p.sounds("sounds/kundak close"), 1u);
    EXPECT_EQ(p.sounds("ar15coverOpenSound"), 1u);
}

TEST(GunAttachments, TheShotgunsFoldedStockPutsItOnSafeAndUnfoldedGivesTheModeBack) {
    Played p = play(
        "pref int bullets 100\nload Shotgun\nseconds 0.5\ntap path:stock\nseconds 0.5\n"
        "expect tag:tr Prebacaj.modeOfFire == 1\nexpect tag:slide Repertir.horizontalLimit == 0.45\n"
        "tap tag:tr\nseconds 0.5\n"
        "tap path:stock\nseconds 0.5\nexpect tag:tr Prebacaj.modeOfFire == 2\n"
        "expect tag:slide Repertir.horizontalLimit == 1.8\ntap tag:tr\nseconds 0.5\n");
    ASSERT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.sounds("sounds/no ammo"), 1u) << "on safe the trigger clicks";
    EXPECT_EQ(p.sounds("sounds/fire"), 1u);
    EXPECT_EQ(p.count("animator", "state", "folded"), 1u);
    EXPECT_EQ(p.count("animator", "state", "extended"), 1u);
}

TEST(GunAttachments, ThePumpGunsLightSwapsItsSwitchFacesAndShowsTheBeam) {
    const View pump{1.82f, 0.31f};
    Played p = play("pref int bullets 100\nload \"Pump Shotgun\"\nseconds 0.5\n" + touchTap(pump, 7.1f, -0.13f) +
                    "expect active path:beam == true\nexpect active \"path:light/switch on\" == true\n"
                    "expect active \"path:light/switch off\" == false\n" +
                    touchTap(pump, 7.1f, -0.13f) + "expect active path:beam == false\n");
    ASSERT_EQ(p.code, 0) << p.err;
}

TEST(GunAttachments, EveryGunsCasesSoundAsTheyLandOnTheBench) {
    for (const char* gun : {"AK-47", "Pistol", "AR-15", "Shotgun", "Pump Shotgun", "Striker Pistol", "SMG"}) {
        // The pump gun throws its case out when it is pumped.
        const std::string pump =
            std::string(gun) == "Pump Shotgun" ? "press tag:slide\ndrag -2.5w 0 25\ndrag 2.5w 0 25\nrelease\n" : "";
        Played p = play(std::string("pref int bullets 100\nload \"") + gun + "\"\nseconds 0.5\ntap tag:tr\nseconds 0.5\n" + pump +
                        "seconds 2\n");
        ASSERT_EQ(p.code, 0) << gun << ": " << p.err;
        EXPECT_GE(p.sounds("sounds/shell 1"), 1u) << gun;
    }
}

// A state that names a clip the object's player lacks would show nothing and say nothing.
TEST(GunAttachments, EveryAnimatorStateOfTheShippedScenesNamesAClipItsObjectHas) {
    testing_support::TestEngine t;
    const app::GameSetup& content = testing_support::shippedContent();
    const auto& list = content.files();
    std::size_t named = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        engine::Scene scene(list[i].name, static_cast<int>(i));
        engine::loadSceneFile(list[i].file, scene, content.registry());
        for (const auto& o : scene.objects())
            if (const engine::Animator* a = o->getComponent<engine::Animator>())
                for (const auto& state : a->states) {
                    if (state.clip.empty()) continue;
                    ++named;
                    const engine::Animation* player = o->getComponent<engine::Animation>();
                    EXPECT_TRUE(player && player->clip(state.clip))
                        << list[i].name << ": " << o->path() << " state " << state.name << " names clip " << state.clip;
                }
    }
    EXPECT_GE(named, 10u) << "the launcher's grenade, the dust cover and the shotgun's stock";
}

} // namespace
