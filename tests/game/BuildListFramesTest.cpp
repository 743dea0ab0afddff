// Every scene a player can reach, drawn as the window draws it when the machine has no hardware
// renderer: SDL's software renderer, here on an off-screen surface with no display at all.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/runner/ContentRoot.h"
#include "app/runner/Runner.h"
#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/services/RecordingServices.h"
#include "game/GameRegistry.h"
#include "game/weapon/Prebacaj.h"

namespace {

TEST(BuildListFrames, EverySceneOfTheBuildListLoadsAndDrawsAPictureThatIsNotBlank) {
    engine::ComponentRegistry registry;
    game::registerGame(registry);
    engine::RecordingServices services;
    engine::Engine engine(services.services());
    engine.setBuildList(app::contentBuildList(app::contentRoot(), registry));
    engine.setScreenSize(1280, 720);
    services.prefs.setInt("bullets", 100);
    engine::sdl::SdlFrameCapture capture;
    ASSERT_GT(engine.sceneCount(), 1);
    for (int i = 0; i < engine.sceneCount(); ++i) {
        SCOPED_TRACE(engine.buildEntry(i)->name);
        game::Prebacaj::resetClassState();
        engine.loadSceneNow(i);
        for (int f = 0; f < 10; ++f) engine.frame(1.0f / 60);
        engine::DrawList list = engine::buildDrawList(engine);
        engine::RgbPicture picture;
        std::string error;
        ASSERT_TRUE(capture.render(list, 1280, 720, picture, error)) << error;
        // Not one colour over the frame, nor the clear colour with a stray mark on it.
        const std::uint32_t clear = list.clearRgba >> 8;
        std::set<std::uint32_t> colours;
        std::size_t drawn = 0;
        for (std::size_t p = 0; p < picture.pixels.size(); p += 3) {
            std::uint32_t rgb = (std::uint32_t{picture.pixels[p]} << 16) | (std::uint32_t{picture.pixels[p + 1]} << 8) |
                                picture.pixels[p + 2];
            if (colours.size() < 64) colours.insert(rgb);
            if (rgb != clear) ++drawn;
        }
        EXPECT_GE(colours.size(), 2u) << "colours in the frame";
        EXPECT_GT(drawn, picture.pixels.size() / 3 / 100) << "pixels not of the clear colour";
    }
}

} // namespace
