#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// A software target of 400 x 300 pixels, as a window's renderer draws into.
struct TextFrames : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    void TearDown() override {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    static DrawItem text(const char* what, float x, float y, int size) {
        DrawItem d;
        d.kind = DrawItem::Kind::Text;
        d.text = what;
        d.fontSize = size;
        d.rgba = 0xffffffff;
        d.x = x, d.y = y;
        return d;
    }
    std::string pixels() const { return std::string(static_cast<const char*>(surface->pixels), surface->pitch * surface->h); }
    // The box of the pixels that are not the clear colour: left, top, right, bottom.
    std::vector<int> inked() const {
        std::vector<int> box{surface->w, surface->h, -1, -1};
        const auto* p = static_cast<const Uint32*>(surface->pixels);
        const Uint32 clear = p[0];
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (p[y * surface->pitch / 4 + x] != clear)
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        return box;
    }
};

constexpr std::uint32_t kWhite = 0xffffffff, kRed = 0xff0000ff;

// With stand-ins (a page whose canvas steps its scale), a text kept in the same colour at another
// size serves: a larger one, up to twice the size, for good; a smaller one only once the frame
// has rendered a text already, so a step up sharpens a text a frame. Each case is a frame's asks
// after "STOCK 487" was kept at size 20 in white; a text served at another size is drawn at about
// the size the text has when rendered at the size asked for.
TEST_F(TextFrames, TextsInTheSameColourStandInForOtherSizes) {
    struct Ask {
        const char* text;
        int size;
        std::uint32_t rgba;
        int served; // the font size of the text served
    };
    struct Case {
        const char* what;
        bool standIns;
        std::vector<Ask> frame;
        int rendered; // in that frame
        bool sharpening;
    } cases[] = {
        {"a step down: the larger text drawn smaller", true, {{"STOCK 487", 15, kWhite, 20}}, 0, false},
        {"half the size: still the larger one", true, {{"STOCK 487", 10, kWhite, 20}}, 0, false},
        {"under half: a text of its own", true, {{"STOCK 487", 9, kWhite, 9}}, 1, false},
        {"another colour or another text: one of its own", true,
         {{"STOCK 487", 15, kRed, 15}, {"STOCK 486", 15, kWhite, 15}}, 2, false},
        {"a step up: the first larger size is rendered, the next waits behind a smaller one", true,
         {{"STOCK 487", 30, kWhite, 30}, {"STOCK 487", 44, kWhite, 30}}, 1, true},
        {"a step up with nothing rendered before it: the smaller one stands in for the second text", true,
         {{"FIRE", 30, kWhite, 30}, {"STOCK 487", 30, kWhite, 20}}, 1, true},
        {"without stand-ins every size is rendered", false,
         {{"STOCK 487", 15, kWhite, 15}, {"STOCK 487", 40, kWhite, 40}}, 2, false},
    };
    sdl::SdlTextCache sharp(target, sdl::SdlRenderer::kDefaultFont);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl::SdlTextCache cache(target, sdl::SdlRenderer::kDefaultFont);
        cache.setStandIns(c.standIns);
        int w = 0, h = 0;
        cache.beginFrame();
        ASSERT_NE(cache.text("STOCK 487", 20, kWhite, w, h), nullptr);
        cache.beginFrame();
        for (const Ask& a : c.frame) {
            const sdl::SdlTextCache::Text* t = cache.text(a.text, a.size, a.rgba, w, h);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->size, a.served) << a.text << " at " << a.size;
            // Drawn at about the size the sharp text has: within a tenth and a pixel or two.
            int sharpW = 0, sharpH = 0;
            ASSERT_NE(sharp.text(a.text, a.size, a.rgba, sharpW, sharpH), nullptr);
            EXPECT_NEAR(w, sharpW, 2 + sharpW / 10) << a.text << " at " << a.size;
            EXPECT_NEAR(h, sharpH, 2 + sharpH / 10) << a.text << " at " << a.size;
        }
        EXPECT_EQ(cache.renderings() - 1, c.rendered);
        EXPECT_EQ(cache.sharpening(), c.sharpening);
    }
}

// Each font size is opened once, however many texts are rendered at it after (the stock's count
// changes every shot), and a step down drawn by stand-ins opens none.
TEST_F(TextFrames, EachFontSizeIsOpenedOnce) {
    struct Case {
        const char* what;
        bool standIns;
        bool newTextEachFrame;
        std::vector<int> sizes; // one text a frame
        int opened;
    } cases[] = {
        {"new texts at two sizes, again and again", false, true, {20, 30, 20, 30, 20}, 2},
        {"a step down and back up through stand-ins", true, false, {20, 15, 12, 15, 20}, 1},
        {"the sizes of a step down rendered", false, false, {20, 15, 12, 15, 20}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl::SdlTextCache cache(target, sdl::SdlRenderer::kDefaultFont);
        cache.setStandIns(c.standIns);
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            int w = 0, h = 0;
            cache.beginFrame();
            const std::string text = c.newTextEachFrame ? "STOCK " + std::to_string(500 - i) : "MENU";
            ASSERT_NE(cache.text(text, c.sizes[i], kWhite, w, h), nullptr);
        }
        EXPECT_EQ(cache.fontsOpened(), c.opened);
        EXPECT_EQ(cache.renderings(), c.newTextEachFrame ? static_cast<int>(c.sizes.size()) : c.opened);
    }
}

std::vector<DrawItem> menu(float k) {
    return {TextFrames::text("PLAY", 200, 250, static_cast<int>(12 * k)), TextFrames::text("OPTIONS", 200, 170, static_cast<int>(16 * k)),
            TextFrames::text("STOCK 500", 200, 80, static_cast<int>(20 * k))};
}

// A step up through the renderer: the frames after it replace one standing-in text each, and once
// none is left the frame is the one a fresh renderer draws at the new sizes.
TEST_F(TextFrames, AStepUpSharpensATextAFrameAndEndsAsAFreshRendererDraws) {
    DrawList big, small;
    big.items = menu(2);
    small.items = menu(1);
    sdl::SdlRenderer fresh(target);
    fresh.draw(big, 300);
    const std::string sharp = pixels();

    sdl::SdlRenderer stepped(target);
    stepped.setTextStandIns(true);
    stepped.draw(small, 300);
    EXPECT_EQ(stepped.textRenderings(), 3);
    for (int f = 1; f <= 3; ++f) {
        stepped.draw(big, 300);
        EXPECT_EQ(stepped.textRenderings(), 3 + f);
        EXPECT_EQ(stepped.textSharpening(), f < 3) << "frame " << f;
        if (f < 3) {
            EXPECT_NE(pixels(), sharp) << "frame " << f;
        }
    }
    stepped.draw(big, 300);
    EXPECT_EQ(stepped.textRenderings(), 6);
    EXPECT_EQ(pixels(), sharp);
}

// A step down renders nothing again: the larger texts are drawn smaller, where the texts a fresh
// renderer draws at the new sizes fall, within a pixel or two.
TEST_F(TextFrames, AStepDownDrawsTheKeptTextsSmallerWhereTheSharpOnesFall) {
    DrawList big, small;
    big.items = menu(2);
    small.items = menu(1.5f);
    sdl::SdlRenderer fresh(target);
    fresh.draw(small, 300);
    const std::vector<int> sharp = inked();

    sdl::SdlRenderer stepped(target);
    stepped.setTextStandIns(true);
    stepped.draw(big, 300);
    stepped.draw(small, 300);
    EXPECT_EQ(stepped.textRenderings(), 3);
    EXPECT_FALSE(stepped.textSharpening());
    const std::vector<int> drawn = inked();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(drawn[i], sharp[i], 2) << "edge " << i;
}

} // namespace
