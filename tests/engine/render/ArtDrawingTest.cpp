#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

const std::filesystem::path kFixtures(SLIDELOCK_FIXTURE_DIR);
// Red 0x1d, green 0x21, blue 0x26: what a sample must show where nothing was drawn. It has no
// alpha, to compare directly with what pixel() returns.
constexpr Uint32 kClear = 0x1d2126;

// A 200 x 100 software target: 10 px per world unit under the fixtures' camera.
struct ArtScene : ::testing::Test {
    testing_support::TestEngine t;
    ComponentRegistry registry;
    // 32 bits a pixel in ARGB order, which pixel() relies on when it reads whole words and masks
    // off the top byte.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);

    void SetUp() override {
        // The component types must be registered before load(), which hands this registry to the
        // scene entries.
        registerEngineComponents(registry);
        t.engine.setScreenSize(200, 100);
    }
    void TearDown() override {
        // The software renderer draws into the surface, so it has to go first. Each SdlRenderer is
        // a local of its test body and is gone by then.
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }
    void load(const char* scene) {
        t.engine.setBuildList(makeSceneEntries({{"art", kFixtures / "scenes" / scene}}, registry));
        t.engine.loadSceneNow(0);
    }
    // The result of the lookup is dereferenced unchecked, so the name must exist in the loaded
    // scene.
    GameObject& object(const char* name) { return *t.engine.activeScene().findByName(name); }
    // Pixels counted from the top-left, as SDL has them; the colour without alpha.
    Uint32 pixel(int x, int y) const { return static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff; }
};

TEST_F(ArtScene, ASceneNamingArtDrawsEachPictureStretchedOverItsRenderersSize) {
    load("art.json");
    object("plate").setActive(false);
    sdl::SdlRenderer renderer(target);
    renderer.draw(buildDrawList(t.engine), 100);
    // red: 2 x 2 units at (-5, 0), so pixels 40..60 both ways.
    EXPECT_EQ(pixel(50, 50), 0xff0000u);
    EXPECT_EQ(pixel(41, 41), 0xff0000u);
    // The edge is at x = 40; sampling 3 px outside it leaves room for a softened edge.
    EXPECT_EQ(pixel(37, 50), kClear);
    EXPECT_EQ(pixel(50, 63), kClear);
    // halves: a 20 x 10 picture stretched to 40 x 20 px around (140, 50).
    EXPECT_EQ(pixel(125, 45), 0x0000ffu);
    EXPECT_EQ(pixel(155, 55), 0x00ff00u);
    EXPECT_EQ(pixel(117, 50), kClear);
    EXPECT_EQ(pixel(140, 37), kClear);
    // One for each of the two pictures still active, red and halves.
    EXPECT_EQ(renderer.artRasterisations(), 2);
}

TEST_F(ArtScene, ArtOfAnotherAspectRatioIsRasterisedStretchedAtItsDrawnSize) {
    load("art.json");
    object("plate").setActive(false);
    object("red").setActive(false);
    object("halves").getComponent<Renderer>()->size = {4, 1}; // a 2:1 picture on a 4:1 part
    sdl::SdlRenderer renderer(target);
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        buildDrawList(t.engine, list);
        renderer.draw(list, 100);
    }
    // One picture of 40 x 10 px, not one of 20 x 10 that would be stretched again every frame.
    EXPECT_EQ(renderer.artRasterisations(), 1);
    // These two samples lie near opposite corners of the 40 x 10 area, x 120 to 160 and y 45 to
    // 55. A picture that kept its 2:1 shape would be 20 px wide, reach only from 130 to 150, and
    // leave both clear.
    EXPECT_EQ(pixel(121, 46), 0x0000ffu);
    EXPECT_EQ(pixel(158, 54), 0x00ff00u);
    EXPECT_EQ(pixel(140, 43), kClear);
    EXPECT_EQ(pixel(140, 56), kClear);
}

TEST_F(ArtScene, ArtTurnsAndMirrorsWithItsObject) {
    load("art.json");
    object("plate").setActive(false);
    object("red").setActive(false);
    struct Case {
        float degrees;
        Vector3 scale;
        // Where the middle of each half must land. Unturned, blue is 15 px left of the centre
        // (140, 50); turned by 90 degrees it is 15 px below, at (140, 65), as pixel rows count
        // downwards.
        int blueX, blueY, greenX, greenY;
    } cases[] = {
        {0, {1, 1, 1}, 125, 50, 155, 50},
        {180, {1, 1, 1}, 155, 50, 125, 50},
        {90, {1, 1, 1}, 140, 65, 140, 35}, // counter-clockwise: the left half goes down
        {0, {-1, 1, 1}, 155, 50, 125, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, x scale " << c.scale.x);
        Transform& tr = object("halves").transform();
        tr.setLocalRotation(Quaternion::aboutZ(c.degrees));
        tr.setLocalScale(c.scale);
        // A new renderer for each case, so no picture prepared for the previous angle can be
        // reused.
        sdl::SdlRenderer renderer(target);
        renderer.draw(buildDrawList(t.engine), 100);
        EXPECT_EQ(pixel(c.blueX, c.blueY), 0x0000ffu);
        EXPECT_EQ(pixel(c.greenX, c.greenY), 0x00ff00u);
    }
}

// A picture of 120 x 60 px and more is rasterised turned (in software) rather than turned by the
// renderer every frame: it must land where the renderer would have put it, and only once.
TEST_F(ArtScene, ALargeTurnedPictureIsRasterisedTurnedOnceWhereTheRendererWouldTurnIt) {
    load("art.json");
    object("plate").setActive(false);
    object("red").setActive(false);
    struct Case {
        float degrees;
        Vector3 scale;
        // At three times its size the picture is 120 x 60 px and its halves are centred 30 px from
        // (140, 50). Turned by 30 degrees, the blue centre moves by 30 cos 30 = 26 px to the left
        // and 30 sin 30 = 15 px down, which gives (114, 65).
        int blueX, blueY, greenX, greenY;
    } cases[] = {
        {90, {3, 3, 1}, 140, 80, 140, 20}, // counter-clockwise: the left half goes down
        {270, {3, 3, 1}, 140, 20, 140, 80}, {180, {3, 3, 1}, 170, 50, 110, 50},
        {0, {-3, 3, 1}, 170, 50, 110, 50}, // mirrored across
        {30, {3, 3, 1}, 114, 65, 166, 35}, // a third of the way to upright: left and down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, x scale " << c.scale.x);
        Transform& tr = object("halves").transform();
        tr.setLocalRotation(Quaternion::aboutZ(c.degrees));
        tr.setLocalScale(c.scale);
        sdl::SdlRenderer renderer(target);
        // The second frame has the same angle and size, so it must reuse the turned picture; the
        // count below would otherwise be 2.
        for (int frame = 0; frame < 2; ++frame) renderer.draw(buildDrawList(t.engine), 100);
        EXPECT_EQ(renderer.artRasterisations(), 1);
        EXPECT_EQ(pixel(c.blueX, c.blueY), 0x0000ffu);
        EXPECT_EQ(pixel(c.greenX, c.greenY), 0x00ff00u);
    }
}

// A picture with transparent margins: in software only its visible box is kept, which must still
// land, turn and mirror as the whole picture would.
TEST_F(ArtScene, APictureWithTransparentMarginsTurnsAndMirrorsAsAWhole) {
    struct Case {
        float degrees, width, height;
        // The samples are 12 px from the centre for a width of 40, and 48 px for a width of 160. A
        // negative size mirrors, and the mirroring comes before the turn: at 90 degrees and width
        // -40, blue first goes to the right and then up, to (100, 38). In the other order it would
        // end up below, at (100, 62).
        int blueX, blueY, greenX, greenY;
    } cases[] = {
        {0, 40, 20, 88, 50, 112, 50},    {90, 40, 20, 100, 62, 100, 38}, // counter-clockwise: the left half goes down
        {180, 40, 20, 112, 50, 88, 50},  {0, -40, 20, 112, 50, 88, 50}, // mirrored across
        {90, -40, 20, 100, 38, 100, 62}, {0, 40, -20, 88, 50, 112, 50}, // mirrored up and down: the halves stay
        {90, 160, 80, 100, 98, 100, 2}, // large enough to be rasterised turned
        {0, -160, 80, 148, 50, 52, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.width << " x " << c.height);
        DrawList list;
        DrawItem& d = list.items.emplace_back();
        d.kind = DrawItem::Kind::Art;
        d.x = 100, d.y = 50;
        d.width = c.width, d.height = c.height, d.angle = c.degrees;
        d.art = (kFixtures / "art" / "margins.svg").string();
        sdl::SdlRenderer renderer(target);
        renderer.draw(list, 100);
        EXPECT_EQ(pixel(c.blueX, c.blueY), 0x0000ffu);
        EXPECT_EQ(pixel(c.greenX, c.greenY), 0x00ff00u);
        // The centre is a transparent part of the picture, so it also shows that the gap is not
        // filled when only the visible box is kept.
        EXPECT_EQ(pixel(100, 50), kClear) << "the gap between the halves";
    }
}

// The clear is left out only under an opaque picture over the whole target: anywhere else what
// the last frame left must not show through.
TEST_F(ArtScene, TheLastFrameNeverShowsThroughWhateverTheFirstPictureCovers) {
    struct Case {
        const char* file;
        float width, height;
        // The second picture covers just x 50 to 150 and y 25 to 75, and the third has the full
        // size but transparent margins; in both, the corners must show the clear colour.
        Uint32 corner;
    } cases[] = {
        {"red.svg", 200, 100, 0xff0000u},
        {"red.svg", 100, 50, kClear},
        {"margins.svg", 200, 100, kClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.width << " x " << c.height);
        // Magenta plays the last frame. It is neither the clear colour nor a colour expected from
        // the pictures, so any of it left at a corner fails the test.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xff, 0, 0xff));
        DrawList list;
        DrawItem& d = list.items.emplace_back();
        d.kind = DrawItem::Kind::Art;
        d.x = 100, d.y = 50, d.width = c.width, d.height = c.height;
        d.art = (kFixtures / "art" / c.file).string();
        sdl::SdlRenderer renderer(target);
        renderer.draw(list, 100);
        // Two opposite corners, so a picture or a clear that stops short on either side is
        // noticed.
        EXPECT_EQ(pixel(0, 0), c.corner);
        EXPECT_EQ(pixel(199, 99), c.corner);
    }
}

TEST_F(ArtScene, AnOpaquePictureCoversWhatIsUnderItAndATranslucentOneStillBlends) {
    load("art.json");
    object("plate").setActive(false);
    object("halves").setActive(false);
    auto* r = object("red").getComponent<Renderer>();
    sdl::SdlRenderer renderer(target);
    renderer.draw(buildDrawList(t.engine), 100);
    EXPECT_EQ(pixel(50, 50), 0xff0000u);
    r->setColor("#ffffff80");
    // The same renderer has just drawn this picture opaque, so this also shows that drawing
    // without blending does not stick to it.
    renderer.draw(buildDrawList(t.engine), 100);
    Uint32 p = pixel(50, 50);
    // Half of the picture over half of the clear colour: red is (255 + 29) / 2 = 142 and blue is
    // 38 / 2 = 19. The margin of 2 allows for rounding.
    EXPECT_NEAR(static_cast<int>(p >> 16), (0xff + 0x1d) / 2, 2);
    EXPECT_NEAR(static_cast<int>(p & 0xff), 0x26 / 2, 2);
}

TEST_F(ArtScene, ArtTakesTheAlphaOfItsColourAndKeepsItsOwnColours) {
    load("art.json");
    object("plate").setActive(false);
    object("halves").setActive(false);
    auto* r = object("red").getComponent<Renderer>();
    r->setColor("#00ff0080"); // half strength; the green is not a tint
    sdl::SdlRenderer renderer(target);
    renderer.draw(buildDrawList(t.engine), 100);
    Uint32 p = pixel(50, 50);
    // Half of 255 plus half of 29 is about 142, or 0x8e. Had the green been used as a tint, it
    // would have taken the red out of the picture and left only about 14 from the background.
    EXPECT_GT(p >> 16, 0x80u);
    EXPECT_LT(p >> 16, 0xa0u);
    EXPECT_EQ((p >> 8) & 0xff, 0x10u); // the clear colour's green, halved
}

TEST_F(ArtScene, EachPictureIsRasterisedOnceAndAgainOnlyWhenItsSizeChangesMuch) {
    load("art.json");
    sdl::SdlRenderer renderer(target);
    DrawList list;
    for (int i = 0; i < 3; ++i) {
        buildDrawList(t.engine, list);
        renderer.draw(list, 100);
    }
    // Three pictures in three frames, the plate included this time: one rasterisation each, not
    // nine.
    EXPECT_EQ(renderer.artRasterisations(), 3);
    object("halves").transform().setLocalScale({1.02f, 1, 1}); // under a pixel of 40: stretched
    buildDrawList(t.engine, list);
    renderer.draw(list, 100);
    EXPECT_EQ(renderer.artRasterisations(), 3);
    object("halves").transform().setLocalScale({2, 2, 1});
    buildDrawList(t.engine, list);
    renderer.draw(list, 100);
    // Doubling takes halves from 40 x 20 to 80 x 40 px, too far to stretch. Just that one is made
    // again; the other two are kept.
    EXPECT_EQ(renderer.artRasterisations(), 4);
}

TEST_F(ArtScene, TheDrawListNamesTheArtFileUnderTheScenesArtFolderInSortingOrder) {
    load("art.json");
    DrawList list = buildDrawList(t.engine);
    ASSERT_GE(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Art);
    // The expected path is normalised because the list is to hold the path without detours through
    // parent folders.
    EXPECT_EQ(std::filesystem::path(list.items[0].art), (kFixtures / "art" / "red.svg").lexically_normal());
    EXPECT_EQ(std::filesystem::path(list.items[1].art), (kFixtures / "art" / "part" / "plate.svg").lexically_normal());
    // The lowest byte of rgba is the alpha, so this is half strength.
    EXPECT_EQ(list.items[1].rgba & 0xff, 0x80u);
    EXPECT_FLOAT_EQ(list.items[1].angle, 30);
    EXPECT_EQ(std::filesystem::path(list.items[2].art).filename(), "halves.svg"); // sorting order 1: last
}

TEST_F(ArtScene, AnUnchangedSceneGivesAnEqualDrawListAndAMovedPartDoesNot) {
    load("art.json");
    DrawList before = buildDrawList(t.engine);
    t.frames(2);
    DrawList after = buildDrawList(t.engine);
    EXPECT_EQ(before, after);
    // A move of a tenth of a unit, 1 px on this target, is already enough to make the lists
    // differ.
    object("red").transform().setLocalPosition({-4.9f, 0, 0});
    buildDrawList(t.engine, after);
    EXPECT_FALSE(before == after);
}

TEST_F(ArtScene, AdditiveParticlesAddTheirLightToWhatIsUnderThem) {
    load("art.json");
    auto* flash = object("flash").getComponent<ParticleSystem>();
    // A single particle, so the last item of the list is the one to examine.
    flash->count = 1;
    flash->play();
    DrawList list = buildDrawList(t.engine);
    ASSERT_FALSE(list.items.empty());
    EXPECT_EQ(list.items.back().blend, DrawItem::Blend::Additive);
    // Over a blue box, added light keeps the blue and adds red; blended light would take blue away.
    list.items = {list.items.back()};
    // A fixed size and colour make the sums below independent of the particle's own settings:
    // half-strength red, 10 across, well inside the box of 20 around the same point.
    list.items[0].width = list.items[0].height = 10;
    list.items[0].rgba = 0xff000080;
    DrawItem under;
    under.kind = DrawItem::Kind::Box;
    under.x = list.items[0].x, under.y = list.items[0].y, under.width = under.height = 20;
    under.rgba = 0x0000ffff;
    // Items are drawn in list order, so the box has to come first to lie under the particle.
    list.items.insert(list.items.begin(), under);
    sdl::SdlRenderer renderer(target);
    renderer.draw(list, 100);
    // The draw list counts y upwards and the surface counts rows downwards, hence the subtraction
    // from the height of 100.
    Uint32 p = pixel(static_cast<int>(under.x), 100 - static_cast<int>(under.y));
    EXPECT_EQ(p & 0xff, 0xffu);
    // Red gains 255 x 128 / 255 = 128 over a box that has none. Ordinary blending would give about
    // the same red, so it is the untouched blue above that tells the two apart.
    EXPECT_NEAR(static_cast<int>(p >> 16), 0x80, 2);
}

TEST_F(ArtScene, AFileThatCannotBeRasterisedIsAnErrorNamingIt) {
    DrawList list;
    DrawItem& d = list.items.emplace_back();
    d.kind = DrawItem::Kind::Art;
    d.x = d.y = 50;
    d.width = d.height = 10;
    // The list is made by hand, so the missing file gets past the scene loader's check and is
    // first met while drawing.
    d.art = (kFixtures / "art" / "gone.svg").string();
    sdl::SdlRenderer renderer(target);
    try {
        renderer.draw(list, 100);
        FAIL() << "drew a missing art file";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("gone.svg"), std::string::npos) << e.what();
    }
}

TEST(ArtContent, ABadArtFileOrBlendIsAContentErrorNamingTheFileObjectAndField) {
    struct Case {
        const char* scene;
        // Parts the message must contain, in any order. One scene is listed twice because more
        // than three parts of its message are checked.
        const char* expected[3];
    } cases[] = {
        {"art_missing.json",
         {
             "art_missing.json",
             "object gun/slide, component SpriteRenderer, field art",
             "no art file",
         }},
        {"art_missing.json", {"nowhere/slide.svg", "", ""}},
        {"art_not_svg.json", {"not-svg.svg", "is not an SVG document (no <svg> root, found <html>)", "field art"}},
        {"particle_bad_blend.json", {"object flash, component ParticleSystem, field blend", "\"glow\"", "alpha, additive"}},
    };
    ComponentRegistry registry;
    registerEngineComponents(registry);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        testing_support::TestEngine t;
        // A new scene for each case, so objects from a load that failed halfway do not reach the
        // next one.
        Scene scene("fixture", -1);
        try {
            loadSceneFile(kFixtures / "scenes" / c.scene, scene, registry);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            for (const char* part : c.expected) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
}

// A backdrop far wider than the screen is rasterised first only around what the screen shows
// (most of the first frame's time went on pixels no one saw), and whole once a frame shows more
// of it; either way it lands where the whole picture does.
TEST_F(ArtScene, APictureMostlyOffTheTargetIsRasterisedAroundWhatItShowsUntilItShowsMore) {
    DrawList list;
    DrawItem& d = list.items.emplace_back();
    d.kind = DrawItem::Kind::Art, d.art = (kFixtures / "art" / "halves.svg").string();
    d.width = 800, d.height = 100, d.y = 50, d.rgba = 0xffffffff; // blue left of its middle, green right of it
    sdl::SdlRenderer renderer(target);
    struct Step {
        float x, width;
        int rasterisations, blueX, greenX;
    } steps[] = {
        {130, 800, 1, 120, 140}, // the middle at x 130: the halves meet on screen
        {133, 800, 1, 122, 143}, // a camera's shake stays inside the part rasterised
        {130, 810, 1, 120, 140}, // a little larger: the same picture, stretched
        {-150, 800, 2, -1, 5}, // moved far: more shows than was rasterised, so it is rasterised whole
        {380, 800, 2, 190, -1}, // its left end on screen: the whole picture serves
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(testing::Message() << "middle at " << st.x << ", " << st.width << " wide");
        d.x = st.x, d.width = st.width;
        renderer.draw(list, 100);
        EXPECT_EQ(renderer.artRasterisations(), st.rasterisations);
        if (st.blueX >= 0) {
            EXPECT_EQ(pixel(st.blueX, 50), 0x0000ffu);
        }
        if (st.greenX >= 0) {
            EXPECT_EQ(pixel(st.greenX, 50), 0x00ff00u);
        }
    }
    EXPECT_EQ(pixel(100, 50), 0x0000ffu); // x 380: from -20 to 780
    // From a crop, larger and moved: in the larger picture's pixels what shows would lie inside
    // the part rasterised, in the stretched picture's it does not (its left edge would stay bare).
    {
        sdl::SdlRenderer again(target);
        d.x = 130, d.width = 800;
        again.draw(list, 100);
        d.x = 157, d.width = 830;
        again.draw(list, 100);
        EXPECT_EQ(again.artRasterisations(), 2);
        EXPECT_EQ(pixel(0, 50), 0x0000ffu);
        EXPECT_EQ(pixel(160, 50), 0x00ff00u);
    }
    sdl::SdlRenderer whole(target);
    whole.setCropsLargePictures(false);
    d.x = 130, d.width = 800;
    whole.draw(list, 100);
    whole.draw(list, 100);
    EXPECT_EQ(whole.artRasterisations(), 1);
}

} // namespace
