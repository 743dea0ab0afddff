#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/backend/sdl/SdlSurfacePainter.h"

using namespace engine;

namespace {

// Two surfaces with the same speckled pixels (every channel, alpha too, at random), one painted
// by SDL's software renderer and one by the painter: they must end the same to the bit.
struct TwoTargets {
    static constexpr int kW = 97, kH = 61; // odd sizes: rows that do not start on a 16-byte line
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl);
    sdl::SdlSurfacePainter painter{ours};

    explicit TwoTargets(unsigned seed) {
        std::mt19937 random(seed);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) pixel(sdl, x, y) = pixel(ours, x, y) = static_cast<std::uint32_t>(random());
    }
    ~TwoTargets() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(sdl);
        SDL_FreeSurface(ours);
    }
    static std::uint32_t& pixel(SDL_Surface* s, int x, int y) {
        return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    // The first pixel that differs, or an empty string.
    std::string difference() {
        SDL_RenderPresent(renderer);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixel(sdl, x, y) != pixel(ours, x, y)) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at %d,%d: SDL %08x, painter %08x", x, y, pixel(sdl, x, y),
                                  pixel(ours, x, y));
                    return text;
                }
        return {};
    }
};

TEST(SurfacePainter, FillsAndClearsGiveSdlsOwnPixels) {
    ASSERT_TRUE(sdl::SdlSurfacePainter::canPaint(TwoTargets(0).ours));
    // Wide rows (SDL's streamed stores), narrow ones, a single pixel, and rectangles running off
    // every edge; the alphas include the ends, where rounding shows first.
    const std::vector<SDL_Rect> rects = {{3, 4, 80, 20},   {50, 30, 7, 25},  {0, 0, 1, 1},    {-10, 40, 30, 30},
                                         {90, -5, 20, 20}, {20, 55, 10, 20}, {200, 200, 5, 5}};
    const SDL_BlendMode blends[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD};
    const SDL_Color colors[] = {{0xc0, 0x80, 0x40, 0xff}, {0x12, 0xfe, 0x99, 0x80}, {0xff, 0xff, 0xff, 0x01},
                                {0x00, 0x00, 0x00, 0xfe}, {0x37, 0x5b, 0xe1, 0x00}, {0xff, 0x00, 0x7f, 0x55}};
    unsigned seed = 1;
    for (SDL_BlendMode blend : blends)
        for (SDL_Color c : colors) {
            SCOPED_TRACE(testing::Message() << "blend " << blend << ", colour " << int(c.r) << " " << int(c.g) << " " << int(c.b)
                                            << " alpha " << int(c.a));
            TwoTargets t(seed++);
            SDL_SetRenderDrawColor(t.renderer, c.r, c.g, c.b, c.a);
            SDL_SetRenderDrawBlendMode(t.renderer, blend);
            SDL_RenderFillRects(t.renderer, rects.data(), static_cast<int>(rects.size()));
            t.painter.fillRects(rects.data(), static_cast<int>(rects.size()), c, blend);
            EXPECT_EQ(t.difference(), "");
        }
    TwoTargets t(seed);
    SDL_SetRenderDrawColor(t.renderer, 0x1d, 0x21, 0x26, 0xff);
    SDL_RenderClear(t.renderer);
    t.painter.clear({0x1d, 0x21, 0x26, 0xff});
    EXPECT_EQ(t.difference(), "");
}

TEST(SurfacePainter, APictureIsCopiedAsAnUnblendedRenderCopyCopiesIt) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(7);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) TwoTargets::pixel(picture, x, y) = static_cast<std::uint32_t>(random());
    const SDL_Point places[] = {{5, 6}, {-13, 20}, {70, -9}, {80, 45}, {-50, 0}, {0, 0}};
    for (SDL_Point at : places) {
        SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y);
        TwoTargets t(static_cast<unsigned>(at.x * 100 + at.y));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(t.renderer, picture);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_Rect dst{at.x, at.y, picture->w, picture->h};
        SDL_RenderCopy(t.renderer, texture, nullptr, &dst);
        t.painter.copy(picture, at);
        EXPECT_EQ(t.difference(), "");
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(picture);
}

// Soft pictures (smoke, a part's edges, a fading case) blend over the frame; the painter must
// mix each pixel as SDL's blitter for the same copy does, at full strength and weakened, with
// the clear and opaque pixels that blitter treats on their own.
TEST(SurfacePainter, APictureIsBlendedAsABlendedRenderCopyBlendsIt) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(11);
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            std::uint32_t p = static_cast<std::uint32_t>(random());
            if (x % 5 == 0) p &= 0x00ffffff; // clear
            if (x % 7 == 0) p |= 0xff000000; // opaque
            TwoTargets::pixel(picture, x, y) = p;
        }
    const SDL_Point places[] = {{5, 6}, {-13, 20}, {70, -9}, {3, 50}};
    for (int alpha : {255, 254, 128, 1, 0})
        for (SDL_Point at : places) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " at " << at.x << "," << at.y);
            TwoTargets t(static_cast<unsigned>(alpha * 1000 + at.x * 10 + at.y));
            SDL_Texture* texture = SDL_CreateTextureFromSurface(t.renderer, picture);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
            SDL_Rect dst{at.x, at.y, picture->w, picture->h};
            SDL_RenderCopy(t.renderer, texture, nullptr, &dst);
            if (!t.painter.blend(picture, at, static_cast<Uint8>(alpha))) {
                EXPECT_EQ(alpha, 255) << "only the full-strength blitter is SDL's own on some machines";
                SDL_DestroyTexture(texture);
                continue;
            }
            EXPECT_EQ(t.difference(), "");
            SDL_DestroyTexture(texture);
        }
    SDL_FreeSurface(picture);
}

} // namespace
