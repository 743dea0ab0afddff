/*
 * Draws short lists of shapes, pictures and text onto SDL surfaces in memory and reads the pixels
 * back to check them. A list goes through SdlRenderer::draw to an SDL software renderer, and the
 * test then reads that renderer's target surface directly, with no window involved. Item positions
 * count y upwards from the bottom, while pixels are read with y counted down from the top. The
 * SdlRenderer ends before the SDL_Renderer it draws with, and that one before its surface, so the
 * tests nest their scopes in that order.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"

using namespace engine;

namespace {

// Colours without alpha, as read back through the 0xffffff mask. The first test sets no clear
// colour on its list, so kClear has to equal the one a new DrawList starts with.
constexpr Uint32 kClear = 0x1d2126, kInk = 0xc08040;

struct Probe {
    int x, y; // SDL pixels, from the top-left
    bool inked;
};

struct ShapeCase {
    const char* what;
    DrawItem::Kind kind;
    float width, height, angle;
    std::vector<Probe> probes;
};

// Flat shapes on the software renderer: upright ones become spans, turned ones polygons, and
// either way each pixel whose centre lies inside is drawn, and no other.
TEST(ShapeDrawing, EachShapeCoversThePixelsInsideItsOutline) {
    // All shapes are centred on 100, 50. The upright 40 x 20 box spans 80 to 120 across, so pixel
    // 80 (centre 80.5) is inside and 120 (centre 120.5) is not. Angles turn counter-clockwise as
    // seen: at 45 degrees the long side rises to the right, through 112, 38 but not 112, 62. In
    // the circle of radius 20, pixel 83, 33 is out because its centre lies 16.5 off both ways,
    // about 23.3 away.
    const ShapeCase cases[] = {
        {"box",
         DrawItem::Kind::Box,
         40,
         20,
         0,
         {{100, 50, true},
          {80, 40, true},
          {119, 59, true},
          {79, 50, false},
          {120, 50, false},
          {100, 39, false},
          {100, 60, false}}},
        {"box a quarter turn round",
         DrawItem::Kind::Box,
         40,
         20,
         90,
         {{100, 31, true}, {100, 68, true}, {89, 50, false}, {110, 50, false}}},
        {"box turned 45 degrees",
         DrawItem::Kind::Box,
         40,
         20,
         45,
         {{100, 50, true}, {112, 38, true}, {88, 62, true}, {112, 62, false}, {81, 50, false}}},
        {"circle",
         DrawItem::Kind::Circle,
         40,
         40,
         0,
         {{100, 50, true}, {100, 31, true}, {81, 50, true}, {83, 33, false}, {117, 67, false}}},
        {"ellipse turned",
         DrawItem::Kind::Circle,
         40,
         10,
         90,
         {{100, 32, true}, {100, 67, true}, {90, 50, false}, {110, 50, false}}},
        {"rounded box",
         DrawItem::Kind::RoundedBox,
         40,
         20,
         0,
         {{100, 41, true}, {81, 50, true}, {80, 40, false}, {119, 59, false}, {86, 41, true}}},
        {"rounded box turned", DrawItem::Kind::RoundedBox, 40, 20, 30, {{100, 50, true}, {80, 60, false}}},
    };
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    // The pitch is in bytes and may include padding, so a row is pitch / 4 four-byte pixels rather
    // than the width; the mask drops the alpha byte.
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff; };
    {
        sdl::SdlRenderer renderer(target);
        // One surface serves all the cases, so draw has to clear it first: pixel 80, 40, inked by
        // the first box, must be clear again at the rounded box's cut corner.
        for (const ShapeCase& c : cases) {
            SCOPED_TRACE(c.what);
            DrawList list;
            DrawItem& d = list.items.emplace_back();
            d.kind = c.kind;
            d.x = 100, d.y = 50, d.width = c.width, d.height = c.height, d.angle = c.angle;
            // Items keep alpha in the low byte, so 0xc08040 becomes 0xc08040ff, fully opaque.
            d.rgba = kInk << 8 | 0xff;
            renderer.draw(list, 100);
            for (const Probe& p : c.probes) EXPECT_EQ(pixel(p.x, p.y), p.inked ? kInk : kClear) << "at " << p.x << ", " << p.y;
        }
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

// Opaque shapes replace what is under them; translucent ones, turned or not, blend with it.
TEST(ShapeDrawing, TranslucentShapesBlendWithWhatIsUnderThemAndOpaqueOnesCoverIt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    auto pixel = [&](int x, int y) { return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff; };
    {
        sdl::SdlRenderer renderer(target);
        DrawList list;
        auto add = [&](float x, float angle, std::uint32_t rgba) {
            DrawItem& d = list.items.emplace_back();
            d.kind = DrawItem::Kind::RoundedBox;
            d.x = x, d.y = 50, d.width = 30, d.height = 30, d.angle = angle, d.rgba = rgba;
        };
        add(50, 0, 0x0000ffff);
        add(50, 0, 0xff000080); // half red over blue, upright
        add(150, 0, 0x0000ffff);
        add(150, 20, 0xff000080); // the same turned
        add(100, 0, 0x0000ffff);
        add(100, 0, 0x00ff00ff); // opaque green over blue
        renderer.draw(list, 100);
        // Alpha 0x80 is 128 of 255, so red comes to 128 (0x80) and the blue beneath keeps 127
        // (0x7f). The margin of 2 leaves room for rounding in either drawing path.
        for (int x : {50, 150}) {
            Uint32 p = pixel(x, 50);
            EXPECT_NEAR(static_cast<int>(p >> 16), 0x80, 2) << x;
            EXPECT_NEAR(static_cast<int>(p & 0xff), 0x7f, 2) << x;
        }
        EXPECT_EQ(pixel(100, 50), 0x00ff00u);
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

} // namespace

// On a surface of its own the renderer writes the clear, the shapes and the opaque pictures
// itself: a frame of every kind of item, drawn both ways, must come out the same to the bit.
TEST(ShapeDrawing, TheRendererOnItsOwnSurfaceDrawsTheFrameSdlDraws) {
    constexpr int kW = 203, kH = 101;
    DrawList list;
    list.clearRgba = 0x1d2126ff;
    auto add = [&](DrawItem::Kind kind, float x, float y, float w, float h, float angle, std::uint32_t rgba,
                   DrawItem::Blend blend = DrawItem::Blend::Alpha) -> DrawItem& {
        // The returned reference may go stale when a later add moves the items. The pictures use
        // it at once, and the text, which is kept longest, is added last.
        DrawItem& d = list.items.emplace_back();
        d.kind = kind, d.x = x, d.y = y, d.width = w, d.height = h, d.angle = angle, d.rgba = rgba, d.blend = blend;
        return d;
    };
    const std::string art = SLIDELOCK_FIXTURE_DIR "/art/";
    add(DrawItem::Kind::Art, 60, 50, 100, 100, 0, 0xffffffff).art = art + "red.svg"; // opaque, copied
    add(DrawItem::Kind::Art, 150, 40, 80, 40, 0, 0xffffffff).art = art + "margins.svg"; // with transparent margins
    add(DrawItem::Kind::Art, 190, 90, 60, 30, 0, 0xffffff80).art = art + "red.svg"; // opaque at half strength, off the edge
    add(DrawItem::Kind::Art, 100, 30, 40, 20, 33, 0xffffffff).art = art + "halves.svg"; // turned
    add(DrawItem::Kind::Box, 30, 20, 50, 20, 0, 0xc08040ff);
    add(DrawItem::Kind::Box, 40, 25, 50, 20, 0, 0x4080c080);
    add(DrawItem::Kind::Circle, 120, 60, 45, 45, 0, 0xff8000c0, DrawItem::Blend::Additive);
    add(DrawItem::Kind::RoundedBox, 160, 70, 60, 25, 20, 0x20ff2060);
    add(DrawItem::Kind::Circle, 5, 95, 30, 18, 75, 0xffffffff); // turned and off the corner
    add(DrawItem::Kind::Box, 100, 50, 500, 3, 0, 0x000000ff); // wider than the target
    DrawItem& text = add(DrawItem::Kind::Text, 100, 80, 0, 0, 0, 0xffffffff);
    text.text = "Bullets: 30", text.fontSize = 14;
    struct Target {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ~Target() {
            SDL_DestroyRenderer(renderer);
            SDL_FreeSurface(surface);
        }
    } sdlDrawn, selfDrawn;
    {
        // The extra surface argument is the one difference between the two: with it, bySelf writes
        // to the surface directly. Both end with this block, before the targets declared outside
        // it.
        sdl::SdlRenderer bySdl(sdlDrawn.renderer), bySelf(selfDrawn.renderer, selfDrawn.surface);
        for (int frame = 0; frame < 2; ++frame) { // the second frame draws from the cached pictures
            bySdl.draw(list, kH);
            bySelf.draw(list, kH);
            SDL_RenderPresent(sdlDrawn.renderer);
            SDL_RenderPresent(selfDrawn.renderer);
        }
    }
    int differing = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Uint32 a = static_cast<Uint32*>(sdlDrawn.surface->pixels)[y * (sdlDrawn.surface->pitch / 4) + x];
            const Uint32 b = static_cast<Uint32*>(selfDrawn.surface->pixels)[y * (selfDrawn.surface->pitch / 4) + x];
            // The comparison takes all 32 bits, alpha included. differing++ runs for each unequal
            // pixel, so the total is complete though just the first five are reported.
            if (a != b && differing++ < 5) ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << a << " against " << b;
        }
    EXPECT_EQ(differing, 0);
}
