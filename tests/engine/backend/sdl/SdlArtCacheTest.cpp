#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlArtCache.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// The rewrite is what makes SDL_image's loader (which keeps a picture's aspect ratio and knows
// only the root's size) draw a part stretched to its renderer's size, and turned once where a
// large part rests at an angle: each case is a small document in and the exact text out.
TEST(SvgRewrite, TheRootIsSizedToTheDrawnPictureAndToldToStretch) {
    struct Case {
        const char* what;
        const char* in;
        int w, h;
        const char* out;
    } cases[] = {
        {"a viewBox made from the width and height",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect/></svg>)", 80, 30,
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="30" viewBox="0 0 40.000000 20.000000" preserveAspectRatio="none"><rect/></svg>)"},
        {"a viewBox kept, the aspect ratio's own setting replaced, other attributes kept as quoted",
         R"(<svg viewBox="0 0 10 5" preserveAspectRatio="xMidYMid meet" fill='red'><path d="M0 0h10"/></svg>)", 7, 9,
         R"(<svg fill='red' width="7" height="9" viewBox="0 0 10 5" preserveAspectRatio="none"><path d="M0 0h10"/></svg>)"},
        {"the prolog and comments before the root kept",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg\n  width=\"4\" height=\"2\"><g/></svg>\n", 8, 4,
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg width=\"8\" height=\"4\" viewBox=\"0 0 4.000000 2.000000\" "
         "preserveAspectRatio=\"none\"><g/></svg>\n"},
        {"spaces around the equals sign, a word without a value and a quote left open skipped",
         R"(<svg width = "4" lone y='1' height="2" bad="open><g/></svg>)", 8, 4,
         R"(<svg y='1' width="8" height="4" viewBox="0 0 4.000000 2.000000" preserveAspectRatio="none"><g/></svg>)"},
        {"an empty picture closed on itself", R"(<svg width="4" height="2"/>)", 8, 4,
         R"(<svg width="8" height="4" viewBox="0 0 4.000000 2.000000" preserveAspectRatio="none"/>)"},
        {"no size of its own: only the drawn size", R"(<svg><rect/></svg>)", 5, 6, R"(<svg width="5" height="6"><rect/></svg>)"},
        {"another root left as it is", R"(<html><svg width="4" height="2"/></html>)", 8, 4,
         R"(<html><svg width="4" height="2"/></html>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sdl::stretchedSvgDocument(c.in, c.w, c.h), c.out);
    }
}

TEST(SvgRewrite, ATurnedPictureIsDrawnIntoItsBoxThroughOneGroup) {
    struct Case {
        const char* what;
        sdl::SvgTurn turn;
        const char* group;
    } cases[] = {
        // Counter-clockwise in the game is clockwise in SVG's y-down frame.
        {"a quarter turn",
         {90, false, false, 40, 20},
         R"x(<g transform="translate(20 10) rotate(-90) scale(2 1) translate(-5 -10)">)x"},
        {"mirrored across",
         {0, true, false, 20, 40},
         R"x(<g transform="translate(10 20) rotate(-0) scale(-2 1) translate(-5 -10)">)x"},
        {"upside down and turned back a little",
         {-30, false, true, 38, 45},
         R"x(<g transform="translate(19 22.5) rotate(30) scale(2 -1) translate(-5 -10)">)x"},
    };
    const std::string in = R"(<svg viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string box = std::to_string(c.turn.boxW) + "\" height=\"" + std::to_string(c.turn.boxH);
        const std::string viewBox = std::to_string(c.turn.boxW) + " " + std::to_string(c.turn.boxH);
        EXPECT_EQ(sdl::stretchedSvgDocument(in, 20, 20, &c.turn), "<svg width=\"" + box + "\" viewBox=\"0 0 " + viewBox +
                                                                      "\" preserveAspectRatio=\"none\">" + c.group +
                                                                      R"(<rect width="10" height="20"/></g></svg>)");
    }
}

// A crop keeps the picture's scale: its viewBox is the part's own stretch of the picture's units.
TEST(SvgRewrite, ACropIsThePartOfThePictureAtItsPlace) {
    const std::string in = R"(<svg width="20" height="10" viewBox="-10 0 20 10"><g/></svg>)";
    const SDL_Rect crop{100, 25, 50, 40}; // of the picture drawn at 200 x 100: 10 px a unit
    EXPECT_EQ(sdl::stretchedSvgDocument(in, 200, 100, nullptr, &crop),
              R"(<svg width="50" height="40" viewBox="0 2.5 5 4" preserveAspectRatio="none"><g/></svg>)");
}

const std::filesystem::path kFixtures(SLIDELOCK_FIXTURE_DIR);

// A software target of 400 x 300 pixels and a renderer drawing into it as a window draws.
struct ArtFrames : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    void TearDown() override {
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    static DrawItem art(const char* file, float x, float y, float w, float h, float angle = 0) {
        DrawItem d;
        d.kind = DrawItem::Kind::Art;
        d.art = (kFixtures / "art" / file).string();
        d.x = x, d.y = y, d.width = w, d.height = h, d.angle = angle;
        return d;
    }
    std::string pixels() const { return std::string(static_cast<const char*>(surface->pixels), surface->pitch * surface->h); }
};

// A held trigger as the renderer meets it: a shot every 8th frame, each with a smoke puff that
// grows from 12 to 200 px over the 40 frames it lives (five up at once, each at its own size), a
// flash of large petals at the shot's own turns for two frames, and a part that turns back from
// its recoil to rest. Once every size and turn of a shot has been met, more fire rasterises
// nothing more: the count after 120 frames is the count after 360.
TEST_F(ArtFrames, AHeldTriggerRasterisesABoundedNumberOfPictures) {
    sdl::SdlRenderer renderer(target);
    renderer.setSteadyTurnFrames(sdl::SdlRenderer::kWindowSteadyTurnFrames);
    auto frame = [&](int f) {
        DrawList list;
        list.items.push_back(art("halves.svg", 200, 150, 240, 120, static_cast<float>(std::max(0, 6 - f % 8)) * 2.5f));
        for (int born = f - f % 8; born > f - 40; born -= 8) {
            if (born < 0) break;
            const float size = 12 + 188 * static_cast<float>(f - born) / 40;
            list.items.push_back(art("red.svg", 100 + static_cast<float>(f - born), 200, size, size));
        }
        if (f % 8 < 2)
            for (int petal = 0; petal < 3; ++petal) {
                const float turn = static_cast<float>((f / 8 * 47 + petal * 120) % 360) + 0.3f;
                list.items.push_back(art("halves.svg", 300, 150, 90, 60, turn));
            }
        renderer.draw(list, 300);
    };
    int f = 0;
    for (; f < 120; ++f) frame(f);
    const int metOnce = renderer.artRasterisations();
    for (; f < 360; ++f) frame(f);
    EXPECT_EQ(renderer.artRasterisations(), metOnce) << "pictures rasterised again under the same fire";
    EXPECT_LT(metOnce, 80);
}

// A large picture resting at a turn is rasterised turned once it has stayed there a few frames
// (or at once where it is the first of its file, as in a scene's first frame): from then on the
// window's frame is the capture's, pixel for pixel.
TEST_F(ArtFrames, APictureRestingAtATurnEndsAsTheCaptureDrawsIt) {
    DrawList upright, turned;
    upright.items.push_back(art("halves.svg", 200, 150, 240, 120));
    turned.items.push_back(art("halves.svg", 200, 150, 240, 120, 17.3f));
    sdl::SdlRenderer capture(target);
    capture.draw(turned, 300);
    const std::string captured = pixels();

    sdl::SdlRenderer first(target);
    first.setSteadyTurnFrames(3);
    first.draw(turned, 300);
    EXPECT_EQ(first.artRasterisations(), 1) << "the first picture of its file, rasterised turned";
    EXPECT_EQ(pixels(), captured);

    sdl::SdlRenderer window(target);
    window.setSteadyTurnFrames(3);
    window.draw(upright, 300);
    for (int f = 0; f < 2; ++f) window.draw(turned, 300);
    EXPECT_EQ(window.artRasterisations(), 1) << "the upright picture, turned as it is drawn";
    EXPECT_NE(pixels(), captured);
    window.draw(turned, 300);
    EXPECT_EQ(window.artRasterisations(), 2) << "the turned one, on the third frame at rest";
    EXPECT_EQ(pixels(), captured);
}

// The pictures kept give way by memory, the least recently drawn first, but never one that the
// frame going on has drawn.
TEST_F(ArtFrames, PicturesGiveWayLeastRecentlyUsedFirstByMemory) {
    sdl::SdlArtCache cache(target, SDL_PIXELFORMAT_ARGB8888, true);
    const std::string red = (kFixtures / "art" / "red.svg").string();
    const std::size_t one = 100 * 100 * 4;
    cache.setBudgetBytes(2 * one);
    cache.beginFrame();
    cache.picture(red, 100, 100);
    cache.beginFrame();
    cache.picture(red, 100, 80);
    cache.picture(red, 100, 100);
    cache.picture(red, 100, 60); // over the budget, but all three are this frame's
    EXPECT_EQ(cache.rasterisations(), 3);
    EXPECT_EQ(cache.keptBytes(), one + 100 * 80 * 4 + 100 * 60 * 4);
    cache.beginFrame();
    cache.picture(red, 100, 100);
    cache.picture(red, 100, 90); // the 100 x 80 and the 100 x 60 give way; the 100 x 100 was drawn again
    EXPECT_EQ(cache.rasterisations(), 4);
    EXPECT_EQ(cache.keptBytes(), one + 100 * 90 * 4);
    cache.beginFrame();
    cache.picture(red, 100, 100);
    cache.picture(red, 100, 90);
    EXPECT_EQ(cache.rasterisations(), 4) << "both kept";
    cache.picture(red, 100, 80);
    EXPECT_EQ(cache.rasterisations(), 5) << "given way before";
}


// With stand-ins (a page whose canvas steps its scale), a picture kept at another size of the
// same shape serves: a larger one, up to twice the size, for good; a smaller one only once the
// frame has rasterised a picture already, so a step up sharpens a picture a frame. Each case is a
// frame's asks after a 200 x 100 picture was kept; the sizes drawn are those of the pictures served.
TEST_F(ArtFrames, PicturesOfTheSameShapeStandInForOtherSizes) {
    struct Ask {
        int w, h;
        int drawnW; // of the picture served
    };
    struct Case {
        const char* what;
        bool standIns;
        std::vector<Ask> frame;
        int rasterised; // in that frame
        bool sharpening;
    } cases[] = {
        {"a step down: the larger picture drawn smaller", true, {{150, 75, 200}}, 0, false},
        {"half the size: still the larger one", true, {{100, 50, 200}}, 0, false},
        {"under half: a picture of its own", true, {{90, 45, 90}}, 1, false},
        {"another shape: a picture of its own", true, {{200, 50, 200}, {160, 100, 160}}, 2, false},
        {"a step up: the first larger size is rasterised, the next waits behind the smaller one", true,
         {{300, 150, 300}, {400, 200, 300}}, 1, true},
        {"without stand-ins every size is rasterised", false, {{150, 75, 150}, {400, 200, 400}}, 2, false},
    };
    const std::string red = (kFixtures / "art" / "red.svg").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sdl::SdlArtCache cache(target, SDL_PIXELFORMAT_ARGB8888, true);
        cache.setStandIns(c.standIns);
        cache.beginFrame();
        cache.picture(red, 200, 100);
        cache.beginFrame();
        for (const Ask& a : c.frame) {
            const sdl::SdlArtCache::Picture& p = cache.picture(red, a.w, a.h);
            EXPECT_EQ(p.drawnW, a.drawnW) << "asked for " << a.w << " x " << a.h;
        }
        EXPECT_EQ(cache.rasterisations() - 1, c.rasterised);
        EXPECT_EQ(cache.sharpening(), c.sharpening);
    }
}

// A step up through the renderer: the frames after it replace one standing-in picture each, and
// once none is left the frame is the one a fresh renderer draws at the new sizes.
TEST_F(ArtFrames, AStepUpSharpensAPictureAFrameAndEndsAsAFreshRendererDraws) {
    auto list = [](float k) {
        DrawList l;
        l.items.push_back(art("halves.svg", 200, 150, 160 * k, 100 * k));
        l.items.push_back(art("red.svg", 100, 100, 60 * k, 60 * k));
        l.items.push_back(art("margins.svg", 300, 200, 80 * k, 40 * k));
        return l;
    };
    sdl::SdlRenderer fresh(target);
    fresh.draw(list(2), 300);
    const std::string sharp = pixels();

    sdl::SdlRenderer stepped(target);
    stepped.setArtStandIns(true);
    stepped.draw(list(1), 300);
    EXPECT_EQ(stepped.artRasterisations(), 3);
    for (int f = 1; f <= 3; ++f) {
        stepped.draw(list(2), 300);
        EXPECT_EQ(stepped.artRasterisations(), 3 + f);
        EXPECT_EQ(stepped.artSharpening(), f < 3) << "frame " << f;
        if (f < 3) {
            EXPECT_NE(pixels(), sharp) << "frame " << f;
        }
    }
    stepped.draw(list(2), 300);
    EXPECT_EQ(stepped.artRasterisations(), 6);
    EXPECT_EQ(pixels(), sharp);
}

} // namespace

namespace {

int rastersIn(const std::filesystem::path& folder) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) n += e.path().extension() == ".raster";
    return n;
}

std::string slurpFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string pixelsOf(const sdl::SdlArtCache::Picture& p) {
    std::string out;
    for (int y = 0; y < p.pixels->h; ++y)
        out.append(static_cast<const char*>(p.pixels->pixels) + y * p.pixels->pitch, static_cast<std::size_t>(p.pixels->w) * 4);
    return out;
}

} // namespace

// A large picture's raster is kept in the folder and read back by the next run's cache as the
// same pixels; a picture whose document, size or kept file differs is rasterised again, a small
// one is never kept, and the folder holds no more than its share.
TEST_F(ArtFrames, ALargePicturesRasterIsKeptForTheNextRunAndReadBackOnlyWhenItIsTheSame) {
    engine::testing::TempFolder folder;
    const std::filesystem::path kept = folder / "cache";
    const std::filesystem::path svg = folder / "picture.svg";
    std::filesystem::copy_file(kFixtures / "art" / "halves.svg", svg);
    auto run = [&](int w, int h, int& readBack) {
        sdl::SdlArtCache cache(target, SDL_PIXELFORMAT_ARGB8888, true, true);
        cache.setRasterFolder(kept);
        cache.beginFrame();
        std::string pixels = pixelsOf(cache.picture(svg.string(), w, h));
        readBack = cache.rastersReadBack();
        return pixels; // the cache's writer is done once it is gone
    };
    int readBack = -1;
    const std::string first = run(300, 260, readBack);
    EXPECT_EQ(readBack, 0);
    EXPECT_EQ(rastersIn(kept), 1);
    EXPECT_EQ(run(300, 260, readBack), first);
    EXPECT_EQ(readBack, 1);

    struct Case {
        const char* what;
        std::function<void()> change;
        int w, h;
        int readBack;
    };
    const Case cases[] = {
        {"the same picture again", [] {}, 300, 260, 1},
        {"another size", [] {}, 300, 262, 0},
        {"the document changed under the same name",
         [&] {
             std::string text = slurpFile(svg);
             text.replace(text.find("#0000ff"), 7, "#ff0000");
             std::ofstream(svg, std::ios::binary) << text;
         },
         300, 260, 0},
        {"a kept file cut short",
         [&] {
             for (const auto& e : std::filesystem::directory_iterator(kept)) std::filesystem::resize_file(e.path(), 100);
         },
         300, 260, 0},
        {"a small picture", [] {}, 200, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const std::string again = run(c.w, c.h, readBack);
        EXPECT_EQ(readBack, c.readBack);
        // Read back or made afresh, the picture is what the rasteriser makes of the document.
        int ignored;
        EXPECT_EQ(again, run(c.w, c.h, ignored));
    }
    for (int i = 0; i < sdl::SdlArtCache::kRastersKept + 3; ++i) run(300, 300 + i, readBack);
    EXPECT_EQ(rastersIn(kept), sdl::SdlArtCache::kRastersKept);
    // With no folder nothing is kept.
    sdl::SdlArtCache none(target, SDL_PIXELFORMAT_ARGB8888, true);
    none.beginFrame();
    none.picture(svg.string(), 400, 400);
    EXPECT_EQ(none.rastersReadBack(), 0);
}
