#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct Drawing : ::testing::Test {
    testing_support::TestEngine t;
    Scene* s = nullptr;
    void SetUp() override {
        t.engine.setScreenSize(200, 100);
        s = &t.engine.newEmptyScene("draw");
        GameObject& cam = s->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 5;  // 20 px per world unit
    }
    SpriteRenderer& sprite(const char* name, Vector3 at, const char* color, int order = 0) {
        GameObject& o = s->createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.color = color;
        r.sortingOrder = order;
        return r;
    }
};

TEST_F(Drawing, SpritesLandWhereTheCameraSeesThemInSortingOrder) {
    sprite("front", {1, 0, 0}, "#ff0000", 2).size = {2, 1};
    sprite("back", {0, 0, 0}, "#00ff00", 1);
    sprite("hidden", {0, 0, 0}, "#0000ff").setEnabled(false);
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].rgba, 0x00ff00ffu);  // lower sorting order first
    EXPECT_EQ(list.items[1].rgba, 0xff0000ffu);
    // 10 px per world unit: half the 100 px height shows 5 units.
    EXPECT_FLOAT_EQ(list.items[1].x, 110);
    EXPECT_FLOAT_EQ(list.items[1].y, 50);
    EXPECT_FLOAT_EQ(list.items[1].width, 20);
    EXPECT_FLOAT_EQ(list.items[1].height, 10);
}

TEST_F(Drawing, UiTextsFollowTheirCanvasAfterTheWorld) {
    sprite("world", {0, 0, 0}, "#333333");
    GameObject& canvas = s->createObject("Canvas");
    auto& c = canvas.addComponent<Canvas>();
    c.referenceWidth = 400;
    c.referenceHeight = 200;  // half scale on a 200 x 100 screen
    GameObject& label = s->createObject("Text", &canvas);
    label.transform().setLocalPosition({200, 100, 0});
    label.addComponent<Text>().setText("12");
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "12");
    EXPECT_FLOAT_EQ(list.items[1].x, 100);
    EXPECT_FLOAT_EQ(list.items[1].y, 50);
}

TEST(Colors, ParseHexAndShowBadOnesInMagenta) {
    EXPECT_EQ(parseColor("#102030"), 0x102030ffu);
    EXPECT_EQ(parseColor("#10203040"), 0x10203040u);
    EXPECT_EQ(parseColor("red"), 0xff00ffffu);
    EXPECT_EQ(parseColor("#12345g"), 0xff00ffffu);
}

TEST_F(Drawing, AScreenshotIsAnOpaquePngOfTheFrame) {
    sprite("block", {-2.5f, 0, 0}, "#ff8000").size = {5, 5};  // x 50..100 px, y 25..75 px
    auto file = std::filesystem::temp_directory_path() / ("slidelock-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(t.engine, file.string(), error)) << error;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 200);
    ASSERT_EQ(img->h, 100);
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x]; };
    EXPECT_EQ(pixel(75, 50), 0xff8000ffu);
    EXPECT_EQ(pixel(150, 50), 0x1d2126ffu);
    EXPECT_EQ(pixel(75, 10), 0x1d2126ffu);  // the clear colour, opaque
    SDL_FreeSurface(img);
    std::filesystem::remove(file);
}

TEST_F(Drawing, AScreenshotThatCannotBeWrittenIsAnErrorNamingThePath) {
    struct Case {
        const char* file;
        const char* message;
    };
    // /dev/full takes the open and fails the write, as a full disk does.
    for (Case c : {Case{"/nonexistent-folder/x.png", "screenshot /nonexistent-folder/x.png: cannot be written: No such file or directory"},
                   Case{"/dev/full", "screenshot /dev/full: cannot be written: No space left on device"}}) {
        std::string error;
        EXPECT_FALSE(sdl::saveScreenshot(t.engine, c.file, error)) << c.file;
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
