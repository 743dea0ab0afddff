// Every scene a player can reach, drawn as the window draws it when the machine has no hardware
// renderer: SDL's software renderer, here on an off-screen surface with no display at all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Widget.h"
#include "game/weapon/Prebacaj.h"
#include "tests/support/ShippedContent.h"

namespace {

// Each scene is loaded, run for ten frames and drawn to an RGB picture, whose pixels are then
// counted. A failed render ends the whole test, while a picture that looks blank fails its own
// scene and the loop goes on.
TEST(BuildListFrames, EverySceneOfTheBuildListLoadsAndDrawsAPictureThatIsNotBlank) {
    engine::RecordingServices services;
    engine::Engine engine(services.services());
    testing_support::startShipped(engine);
    engine.setScreenSize(1280, 720);
    services.prefs.setInt("bullets", 100);
    engine::sdl::SdlFrameCapture capture;
    ASSERT_GT(engine.sceneCount(), 1);
    for (int i = 0; i < engine.sceneCount(); ++i) {
        SCOPED_TRACE(engine.buildEntry(i)->name);
        // Class state outlives a scene, so it is reset before each load to keep one scene's
        // leftovers out of the next.
        testing_support::shippedContent().registry().resetClassState();
        engine.loadSceneNow(i);
        for (int f = 0; f < 10; ++f) engine.frame(1.0f / 60);
        engine::DrawList list = engine::buildDrawList(engine);
        engine::RgbPicture picture;
        std::string error;
        // Dropping the low alpha byte leaves the clear colour packed like the pixels below:
        // 0x102030FF becomes 0x102030.
        ASSERT_TRUE(capture.render(list, 1280, 720, picture, error)) << error;
        // Not one colour over the frame, nor the clear colour with a stray mark on it.
        const std::uint32_t clear = list.clearRgba >> 8;
        std::set<std::uint32_t> colours;
        std::size_t drawn = 0;
        // Three bytes make one pixel, hence the step of 3.
        for (std::size_t p = 0; p < picture.pixels.size(); p += 3) {
            std::uint32_t rgb =
                (std::uint32_t{picture.pixels[p]} << 16) | (std::uint32_t{picture.pixels[p + 1]} << 8) | picture.pixels[p + 2];
            // Two colours are enough to pass, so the cap only keeps the set small on a rich
            // picture.
            if (colours.size() < 64) colours.insert(rgb);
            if (rgb != clear) ++drawn;
        }
        EXPECT_GE(colours.size(), 2u) << "colours in the frame";
        // Over one pixel in a hundred must differ: at 1280 by 720 that is 921600 / 100, so more
        // than 9216.
        EXPECT_GT(drawn, picture.pixels.size() / 3 / 100) << "pixels not of the clear colour";
    }
}

TEST(BuildListFrames, EveryControlOfEverySceneLiesWhollyOnScreenFromSixteenByNineToFourByThree) {
    engine::RecordingServices services;
    engine::Engine engine(services.services());
    testing_support::startShipped(engine);
    services.prefs.setInt("bullets", 100);
    // Two sizes at 16:9, one at 16:10 and two at 4:3.
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {1280, 800}, {1152, 864}, {1024, 768}};
    int checked = 0;
    for (int i = 0; i < engine.sceneCount(); ++i) {
        testing_support::shippedContent().registry().resetClassState();
        engine.loadSceneNow(i);
        // The frame runs once, before the sizes are tried, so every size measures the same scene
        // state.
        engine.frame(1.0f / 60);
        std::set<int> counts; // controls that presses reach, at each size
        for (auto [w, h] : screens) {
            engine.setScreenSize(w, h);
            int controls = 0;
            for (auto& o : engine.activeScene().objects()) {
                if (!o->activeInHierarchy()) continue;
                for (auto* widget : o->getComponents<engine::Widget>()) {
                    auto place = widget->placeOn(w, h);
                    engine::Vector2 half;
                    // Widgets that take no press here are skipped, and so escape the edge checks;
                    // the comparison of counts below catches one that drops out at some sizes
                    // only.
                    if (!place || !widget->pressArea(*place, half)) continue;
                    ++controls;
                    SCOPED_TRACE(engine.buildEntry(i)->name + " at " + std::to_string(w) + "x" + std::to_string(h) + ": " +
                                 o->path());
                    // The place is the centre of the press area and half its half extents; half a
                    // pixel of overhang is allowed.
                    EXPECT_GE(place->x - half.x, -0.5f);
                    EXPECT_LE(place->x + half.x, static_cast<float>(w) + 0.5f);
                    EXPECT_GE(place->y - half.y, -0.5f);
                    EXPECT_LE(place->y + half.y, static_cast<float>(h) + 0.5f);
                }
            }
            counts.insert(controls);
            checked += controls;
        }
        // Counts of 5, 5, 5, 5 and 4 leave two values in the set and fail.
        EXPECT_EQ(counts.size(), 1u) << engine.buildEntry(i)->name << ": a control is lost at some size";
    }
    // A scene with no controls gives the single count 0 and passes, so this total proves something
    // was measured.
    EXPECT_GT(checked, 0);
}

} // namespace
