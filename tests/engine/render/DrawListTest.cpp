/*
 * Builds small scenes on a 200 x 100 screen, turns them into draw lists and checks the order,
 * place, size and colour of the items. Draw list coordinates are pixels with y growing upwards, so
 * a world point (x, y) lands at (100 + 10x, 50 + 10y). The fixture supplies the engine, a scene
 * and its camera, and each test adds its objects before building the list. The screenshot tests go
 * one step further, through the renderer to a PNG file, where rows count from the top instead.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/particles/ParticleSystem.h"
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
    // Set in SetUp to the scene the engine hands back, and not freed here.
    Scene* s = nullptr;
    void SetUp() override {
        t.engine.setScreenSize(200, 100);
        s = &t.engine.newEmptyScene("draw");
        GameObject& cam = s->createObject("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>().orthographicSize = 5; // 20 px per world unit
    }
    // Returns the renderer so that a test can go on to set its size or art, or reach the new
    // object through gameObject().
    SpriteRenderer& sprite(const char* name, Vector3 at, const char* color, int order = 0) {
        GameObject& o = s->createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.setColor(color);
        r.sortingOrder = order;
        return r;
    }
};

// The sprites are created in the reverse of their sorting order, so creation order alone cannot
// give the expected list. The disabled one must leave no item at all.
TEST_F(Drawing, SpritesLandWhereTheCameraSeesThemInSortingOrder) {
    sprite("front", {1, 0, 0}, "#ff0000", 2).size = {2, 1};
    sprite("back", {0, 0, 0}, "#00ff00", 1);
    sprite("hidden", {0, 0, 0}, "#0000ff").setEnabled(false);
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 2u);
    // Colours are packed as red, green, blue, alpha from the high byte down; a colour given
    // without alpha comes out opaque, with ff in the low byte.
    EXPECT_EQ(list.items[0].rgba, 0x00ff00ffu); // lower sorting order first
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
    c.referenceHeight = 200; // half scale on a 200 x 100 screen
    GameObject& label = s->createObject("Text", &canvas);
    // The middle of the 400 x 200 reference canvas: at half scale (200, 100) becomes pixel (100,
    // 50).
    label.transform().setLocalPosition({200, 100, 0});
    label.addComponent<Text>().setText("12");
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(list.items[1].text, "12");
    EXPECT_FLOAT_EQ(list.items[1].x, 100);
    EXPECT_FLOAT_EQ(list.items[1].y, 50);
}

// One system with a SpriteRenderer beside it sends out three puffs that move, grow and fade. The
// expected values are computed from the particles' own state after 30 frames, so the test holds
// whatever random spread they were given.
TEST_F(Drawing, ParticlesAreDrawnWhereTheSimulationHasThemWithTheLookOfTheirRenderer) {
    SpriteRenderer& look = sprite("puffs", {1, 2, 0}, "#ffffff80", 5);
    look.art = "puff.svg";
    look.size = {1, 0.5f};
    auto& ps = look.gameObject().addComponent<ParticleSystem>();
    ps.count = 3;
    ps.velocity = {1, 0};
    ps.spread = 0.5f;
    ps.lifetime = 2;
    ps.startSize = 1, ps.endSize = 3;
    ps.startAlpha = 1, ps.endAlpha = 0;
    // Orders 6 and 4 enclose the puffs' 5, so the list must read under, three puffs, over. That
    // fixes the indices used below: 0, then 1 to 3, then 4.
    sprite("over", {0, 0, 0}, "#00ff00", 6);
    sprite("under", {0, 0, 0}, "#0000ff", 4);
    ps.play();
    t.frames(30);
    DrawList list = buildDrawList(t.engine);
    // The renderer draws no sprite of its own: it is how the particles look, in its sorting order.
    ASSERT_EQ(list.items.size(), 5u);
    EXPECT_EQ(list.items[0].rgba, 0x0000ffffu);
    EXPECT_EQ(list.items[4].rgba, 0x00ff00ffu);
    ASSERT_EQ(ps.particles().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Particle& p = ps.particles()[static_cast<std::size_t>(i)];
        const DrawItem& d = list.items[static_cast<std::size_t>(1 + i)];
        EXPECT_EQ(d.kind, DrawItem::Kind::Art);
        EXPECT_EQ(d.art, "puff.svg");
        EXPECT_NEAR(d.x, 100 + p.position.x * 10, 0.01); // 10 px a world unit
        EXPECT_NEAR(d.y, 50 + p.position.y * 10, 0.01);
        // The width may differ from the simulated size by up to five percent. The height is then
        // held to half of the width actually drawn, which is the 1 to 0.5 shape of the renderer's
        // size.
        EXPECT_NEAR(d.width, ps.sizeOf(p) * 10, 0.05 * ps.sizeOf(p) * 10);
        EXPECT_FLOAT_EQ(d.height, d.width * 0.5f);
        // The renderer's alpha and the particle's fade multiply: 0x80 is 128, so a puff faded to a
        // half is drawn with 64.
        EXPECT_EQ(d.rgba & 0xff, static_cast<std::uint32_t>(std::lround(0x80 * ps.alphaOf(p))));
        EXPECT_EQ(d.angle, 0.0f) << "a puff that never spins is drawn upright";
    }
    EXPECT_GT(list.items[1].width, 10.0f) << "grown from its start size";
    t.frames(100); // past their lifetime
    // Only the two plain sprites are left: the puffs' renderer draws nothing of its own even when
    // no particle is alive.
    EXPECT_EQ(buildDrawList(t.engine).items.size(), 2u);
}

TEST_F(Drawing, AFlashsPetalsReachOutFromTheBurstsCentreAlongTheirAngle) {
    GameObject& o = s->createObject("flash");
    o.transform().setPosition({-2, 1, 0});
    auto& ps = o.addComponent<ParticleSystem>();
    ps.count = 6;
    ps.petals = 6;
    ps.startSize = ps.endSize = 2;
    ps.play();
    // No frame is run after play(), so the whole burst must be there at once.
    DrawList list = buildDrawList(t.engine);
    ASSERT_EQ(list.items.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const Particle& p = ps.particles()[i];
        const DrawItem& d = list.items[i];
        // An item's x and y are its middle. For a petal with p.length 1 the drawn length is 2 * 1
        // * 10 = 20 px, and its base lies a half less a sixth of that, about 6.7 px, back from the
        // middle along its angle. The object at (-2, 1) puts that base at pixel (80, 60).
        float a = p.angle * 3.14159265f / 180, length = 2 * p.length * 10;
        EXPECT_NEAR(d.width, length, 0.01);
        EXPECT_EQ(d.angle, p.angle);
        // The petal's base (a sixth of its length in from its inner end) is at the centre.
        float baseX = d.x - std::cos(a) * length * (0.5f - 1.0f / 6), baseY = d.y - std::sin(a) * length * (0.5f - 1.0f / 6);
        EXPECT_NEAR(baseX, 80, 0.01);
        EXPECT_NEAR(baseY, 60, 0.01);
    }
    EXPECT_NE(list.items[0].width, list.items[1].width) << "petals of one flash differ in length";
}

// Six digits give an opaque colour and eight carry their own alpha. A missing '#' and a stray
// digit both fall back to opaque magenta instead of failing.
TEST(Colors, ParseHexAndShowBadOnesInMagenta) {
    EXPECT_EQ(parseColor("#102030"), 0x102030ffu);
    EXPECT_EQ(parseColor("#10203040"), 0x10203040u);
    EXPECT_EQ(parseColor("red"), 0xff00ffffu);
    EXPECT_EQ(parseColor("#12345g"), 0xff00ffffu);
}

TEST_F(Drawing, AScreenshotIsAnOpaquePngOfTheFrame) {
    sprite("block", {-2.5f, 0, 0}, "#ff8000").size = {5, 5}; // x 50..100 px, y 25..75 px
    // The process id keeps test processes running at the same time from writing over each other's
    // file.
    auto file = std::filesystem::temp_directory_path() / ("slidelock-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(sdl::saveScreenshot(t.engine, file.string(), error)) << error;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    // Converted to one known layout, so that each pixel reads as 0xRRGGBBAA whatever format the
    // PNG was loaded in.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA8888, 0);
    SDL_FreeSurface(raw);
    ASSERT_EQ(img->w, 200);
    ASSERT_EQ(img->h, 100);
    // The pitch is a row's length in bytes and may include padding, so it is divided by the 4
    // bytes of a pixel rather than replaced by the width.
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x]; };
    EXPECT_EQ(pixel(75, 50), 0xff8000ffu);
    EXPECT_EQ(pixel(150, 50), 0x1d2126ffu);
    EXPECT_EQ(pixel(75, 10), 0x1d2126ffu); // the clear colour, opaque
    SDL_FreeSurface(img);
    std::filesystem::remove(file);
}

TEST_F(Drawing, AScreenshotThatCannotBeWrittenIsAnErrorNamingThePath) {
    struct Case {
        const char* file;
        const char* message;
    };
    // /dev/full takes the open and fails the write, as a full disk does.
    for (Case c :
         {Case{"/nonexistent-folder/x.png", "screenshot /nonexistent-folder/x.png: cannot be written: No such file or directory"},
          Case{"/dev/full", "screenshot /dev/full: cannot be written: No space left on device"}}) {
        // A fresh string for each case, so a message left from the one before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(sdl::saveScreenshot(t.engine, c.file, error)) << c.file;
        // The whole message is compared, including the system's own text for the error, so the
        // path and the reason must both come through.
        EXPECT_EQ(error, c.message);
    }
}

} // namespace
