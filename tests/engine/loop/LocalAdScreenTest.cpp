// The local ad provider as the engine shows it: a video covers the screen over every canvas and
// takes every press, its skip button skips it, its countdown runs on the frame loop, and the
// banner is a strip along the bottom.
#include "engine/loop/LocalAdScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"

namespace engine {
namespace {

using Result = AdService::ShowResult;

struct AdScreen : ::testing::Test {
    RecordingServices recording;
    LocalAdProvider ads;
    Services services() {
        Services s = recording.services();
        s.ads = &ads;
        return s;
    }
    Engine engine{services()};
    std::vector<Result> results;
    int clicks = 0;

    AdScreen() {
        ads.initialize("1", false);
        // A canvas button over the whole screen, in the scene that survives loads, made after the
        // ad screen: without an order of its own it would be drawn and pressed on top.
        GameObject& canvas = engine.persistentScene().createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& b = engine.persistentScene().createObject("button", &canvas);
        b.transform().setLocalPosition({640, 360, 0});
        auto& face = b.addComponent<SpriteRenderer>();
        face.size = {1280, 720};
        b.addComponent<Button>().onClick.push_back([this] { ++clicks; });
    }
    void tap(Vector2 at) {
        engine.input().queuePointerPosition(at);
        engine.input().queuePointerButton(0, true);
        engine.frame(1.0f / 60);
        engine.input().queuePointerButton(0, false);
        engine.frame(1.0f / 60);
    }
    std::function<void(Result)> keep() {
        return [this](Result r) { results.push_back(r); };
    }
};

TEST_F(AdScreen, AVideoCoversEveryCanvasTakesEveryPressAndItsSkipButtonSkipsIt) {
    tap({100, 600});
    EXPECT_EQ(clicks, 1) << "with no video the canvas takes the press";
    ads.show("video", keep());
    engine.frame(1.0f / 60);
    DrawList list = buildDrawList(engine);
    ASSERT_FALSE(list.items.empty());
    bool coversScreen = false;
    for (const DrawItem& d : list.items) coversScreen |= d.kind == DrawItem::Kind::Box && d.width == 1280 && d.height == 720;
    EXPECT_TRUE(coversScreen);
    EXPECT_EQ(list.items.back().text, "Skip ad") << "drawn after the canvas";
    tap({100, 600});
    EXPECT_EQ(clicks, 1) << "the video takes the press";
    EXPECT_TRUE(results.empty());
    LocalAdScreen::Box skip = LocalAdScreen::skipButton(1280, 720);
    tap({skip.x, skip.y});
    EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ads.playing(), nullptr);
}

TEST_F(AdScreen, TheCountdownRunsOnTheFrameLoopAndTheResultComesInALaterFrame) {
    ads.show("rewardedVideo", keep());
    for (int i = 0; i < 299; ++i) engine.frame(1.0f / 60);
    EXPECT_TRUE(results.empty());
    ASSERT_NE(ads.playing(), nullptr);
    engine.frame(1.0f / 60); // 300 frames: 5 s
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
}

TEST_F(AdScreen, TheBannerIsAStripAlongTheBottomOnlyWhileShown) {
    auto stripItems = [&] {
        int n = 0;
        for (const DrawItem& d : buildDrawList(engine).items) n += d.kind == DrawItem::Kind::Box && d.width == 1280 && d.y < 60;
        return n;
    };
    EXPECT_EQ(stripItems(), 0);
    ads.showBanner("banner");
    EXPECT_GT(stripItems(), 0);
    LocalAdScreen::Box strip = LocalAdScreen::bannerStrip(1280, 720);
    EXPECT_FLOAT_EQ(strip.y - strip.halfHeight, 0.0f);
    ads.hideBanner(false);
    EXPECT_EQ(stripItems(), 0);
}

} // namespace
} // namespace engine
