#include "engine/backend/sdl/SdlSurfacePainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

namespace engine::sdl {

namespace {

// x * y / 255 rounded down, for x, y in 0..255, as SDL's drawing code computes it.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    const std::uint32_t p = x * y;
    return (p + 1 + (p >> 8)) >> 8;
}

// A run of one pixel value. The C library's wide-character fill is its 32-bit memset, tuned for
// the machine (whole cache lines written without reading them first); short runs are filled here.
inline void fillRun(std::uint32_t* p, int n, std::uint32_t pixel) {
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        if (n >= 32) {
            std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), static_cast<std::size_t>(n));
            return;
        }
    }
    std::fill_n(p, n, pixel);
}

inline std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

} // namespace

bool SdlSurfacePainter::canPaint(const SDL_Surface* s) {
    return s && s->format && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s) && s->pixels;
}

void SdlSurfacePainter::clear(SDL_Color c) {
    const std::uint32_t pixel = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    if (surface_->pitch == surface_->w * 4) fillRun(row(surface_, 0), surface_->w * surface_->h, pixel);
    else
        for (int y = 0; y < surface_->h; ++y) fillRun(row(surface_, y), surface_->w, pixel);
}

void SdlSurfacePainter::fillRects(const SDL_Rect* rects, int count, SDL_Color c, SDL_BlendMode blend) {
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return;
    const std::uint32_t a = c.a;
    // Blended and added colours are premultiplied by their alpha once, as SDL does.
    const std::uint32_t r = blend == SDL_BLENDMODE_NONE ? c.r : mul255(c.r, a);
    const std::uint32_t g = blend == SDL_BLENDMODE_NONE ? c.g : mul255(c.g, a);
    const std::uint32_t b = blend == SDL_BLENDMODE_NONE ? c.b : mul255(c.b, a);
    const std::uint32_t inva = 0xff - a;
    const std::uint32_t opaque = (a << 24) | (r << 16) | (g << 8) | b;
    for (int i = 0; i < count; ++i) {
        SDL_Rect to;
        if (!SDL_IntersectRect(&rects[i], &surface_->clip_rect, &to)) continue;
        for (int y = to.y; y < to.y + to.h; ++y) {
            std::uint32_t* p = row(surface_, y) + to.x;
            std::uint32_t* const end = p + to.w;
            if (blend == SDL_BLENDMODE_NONE) {
                fillRun(p, to.w, opaque);
            } else if (blend == SDL_BLENDMODE_BLEND) {
                for (; p != end; ++p) {
                    const std::uint32_t d = *p;
                    const std::uint32_t da = mul255(inva, d >> 24) + a, dr = mul255(inva, (d >> 16) & 0xff) + r,
                                        dg = mul255(inva, (d >> 8) & 0xff) + g, db = mul255(inva, d & 0xff) + b;
                    *p = (da << 24) | (dr << 16) | (dg << 8) | db;
                }
            } else {
                for (; p != end; ++p) {
                    const std::uint32_t d = *p;
                    const std::uint32_t dr = std::min(0xffu, ((d >> 16) & 0xff) + r), dg = std::min(0xffu, ((d >> 8) & 0xff) + g),
                                        db = std::min(0xffu, (d & 0xff) + b);
                    *p = (d & 0xff000000u) | (dr << 16) | (dg << 8) | db;
                }
            }
        }
    }
}

void SdlSurfacePainter::copy(const SDL_Surface* picture, SDL_Point at) {
    SDL_Rect from{0, 0, picture->w, picture->h}, to{at.x, at.y, picture->w, picture->h};
    const SDL_Rect& clip = surface_->clip_rect;
    if (int dx = clip.x - to.x; dx > 0) from.x += dx, from.w -= dx, to.x += dx, to.w -= dx;
    if (int dx = to.x + to.w - clip.x - clip.w; dx > 0) from.w -= dx, to.w -= dx;
    if (int dy = clip.y - to.y; dy > 0) from.y += dy, from.h -= dy, to.y += dy, to.h -= dy;
    if (int dy = to.y + to.h - clip.y - clip.h; dy > 0) from.h -= dy, to.h -= dy;
    if (from.w <= 0 || from.h <= 0) return;
    for (int y = 0; y < from.h; ++y)
        std::memcpy(row(surface_, to.y + y) + to.x,
                    static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(from.y + y) * picture->pitch +
                        static_cast<std::ptrdiff_t>(from.x) * 4,
                    static_cast<std::size_t>(from.w) * 4);
}

} // namespace engine::sdl
