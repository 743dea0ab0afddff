/*
 * Computes 32-bit ARGB pixels and stores them directly into a surface's memory. Rectangles are cut
 * to the surface's clip rectangle with SDL_IntersectRect, pictures with clipped(), and what is
 * left is worked through row by row; clear() alone ignores the clip. The blending loops take four
 * pixels at a time where SSE2 is there and finish the row in scalar code, so both must round
 * alike, or the last columns of a shape would differ in shade. The painting methods neither lock
 * nor check the surface, so canPaint has to hold before a painter is made for it.
 */
#include "engine/backend/sdl/SdlSurfacePainter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl {

namespace {

// x * y / 255 rounded down, for x, y in 0..255, as SDL's drawing code computes it.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t y) {
    // This gives the quotient without a division: 128 * 128 = 16384 becomes (16384 + 1 + 64) >> 8
    // = 64. The largest sum, for 255 * 255, is 65280, which still fits 16 bits, so the SSE2 code
    // below can do the same in 16-bit lanes.
    const std::uint32_t p = x * y;
    return (p + 1 + (p >> 8)) >> 8;
}

// A run of one pixel value. The C library's wide-character fill is its 32-bit memset, tuned for
// the machine (whole cache lines written without reading them first); short runs are filled here.
inline void fillRun(std::uint32_t* p, int n, std::uint32_t pixel) {
    // Where wchar_t is 16 bits wide, wmemset would write half pixels, so there every run goes to
    // fill_n.
    if constexpr (sizeof(wchar_t) == sizeof(std::uint32_t)) {
        if (n >= 32) {
            std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel), static_cast<std::size_t>(n));
            return;
        }
    }
    std::fill_n(p, n, pixel);
}

inline std::uint32_t* row(SDL_Surface* s, int y) {
    // The pitch counts bytes and may include padding after the row, so the offset is added to a
    // byte pointer before the cast to pixels.
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

inline const std::uint32_t* pictureRow(const SDL_Surface* s, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// SDL's MMX blitter of a picture with its own alpha (BlitRGBtoRGBPixelAlphaMMX): a clear pixel
// leaves the target, an opaque one replaces it, others mix as (s * a >> 8) + (d * (255 - a) >> 8),
// the alpha channel as (a * 255 >> 8) + (d * (255 - a) >> 8).
void blendRowAtFullStrength(const std::uint32_t* src, std::uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(0xff);
    const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    // Mixes two pixels held as eight 16-bit lanes. The shuffles copy each pixel's alpha into all
    // four of its lanes. With s = 200, a = 128 and d = 100 a colour becomes 100 + 49 = 149.
    auto two = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        const __m128i m = _mm_or_si128(a, alphaLane); // a for the colours, 255 for the alpha
        const __m128i mixed = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, m), 8),
                                            _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
        // The shifts divide by 256, not 255, so the formula alone would turn 200 into 200 * 255 >>
        // 8 = 199 even at alpha 0 or 255. The masks pass the target or the picture through
        // unchanged in those two cases.
        const __m128i clear = _mm_cmpeq_epi16(a, zero), opaque = _mm_cmpeq_epi16(a, full);
        __m128i out = _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s));
        return _mm_or_si128(out, _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed));
    };
    // A clipped row can start at any pixel, hence the unaligned loads and stores. Up to three
    // pixels are left for the scalar loop, which does the whole row without SSE2.
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 0xff) {
            dst[i] = s;
            continue;
        }
        const std::uint32_t d = dst[i], inva = 0xff - a;
        // The source factor is a parameter because the alpha channel is scaled by 255 and the
        // colours by the pixel's own alpha.
        auto mix = [&](int shift, std::uint32_t sm) {
            return std::min(0xffu, (((s >> shift) & 0xff) * sm >> 8) + (((d >> shift) & 0xff) * inva >> 8)) << shift;
        };
        dst[i] = mix(24, 0xff) | mix(16, a) | mix(8, a) | mix(0, a);
    }
}

// SDL's blitter of a picture with its own alpha weakened by `alpha`
// (SDL_Blit_ARGB8888_ARGB8888_Modulate_Blend): the pixel's alpha a = sa * alpha / 255, the
// colours premultiplied by it, then out = s + (255 - a) * d / 255, the alpha channel
// a + (255 - a) * d / 255. Where a is 0 the target keeps its pixel.
void blendRowWeakened(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t alpha) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(0xff), one = _mm_set1_epi16(1);
    const __m128i strength = _mm_set1_epi16(static_cast<short>(alpha));
    // Whole 16-bit lanes are set here, as this one selects lanes through and/andnot, while the
    // mask in blendRowAtFullStrength supplies the factor 255.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    auto mul255v = [&](__m128i x, __m128i y) {
        const __m128i p = _mm_mullo_epi16(x, y);
        return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, one), _mm_srli_epi16(p, 8)), 8);
    };
    auto two = [&](__m128i s, __m128i d) {
        const __m128i a = mul255v(_mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff), strength);
        // The colours times a, the alpha lane a itself (a * 255 / 255).
        const __m128i premultiplied = mul255v(_mm_or_si128(_mm_andnot_si128(alphaLane, s), _mm_and_si128(alphaLane, a)),
                                              _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full)));
        // The first term is at most a and the second at most 255 - a, so no lane passes 255. No
        // mask is needed for a = 0: the first term is then 0 and 255 * d / 255 is d exactly.
        return _mm_add_epi16(premultiplied, mul255v(_mm_sub_epi16(full, a), d));
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        // For example, sa = 200 weakened by 128 gives a = 100; a colour of 180 over 60 then
        // becomes 70 + 36 = 106. A faint pixel can round to nothing: sa = 1 at 128 gives 0.
        const std::uint32_t s = src[i], a = mul255(s >> 24, alpha);
        if (a == 0) continue;
        const std::uint32_t d = dst[i], inva = 0xff - a;
        auto mix = [&](int shift) { return (mul255((s >> shift) & 0xff, a) + mul255(inva, (d >> shift) & 0xff)) << shift; };
        dst[i] = ((a + mul255(inva, d >> 24)) << 24) | mix(16) | mix(8) | mix(0);
    }
}

} // namespace

bool SdlSurfacePainter::canPaint(const SDL_Surface* s) {
    // The order matters: the surface and its format are tested for null before they are read.
    return s && s->format && s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s) && s->pixels;
}

void SdlSurfacePainter::clear(SDL_Color c) {
    const std::uint32_t pixel = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    // Without padding the rows lie end to end and are filled as one run. Otherwise each row is
    // filled by itself and the padding bytes are left alone.
    if (surface_->pitch == surface_->w * 4) fillRun(row(surface_, 0), surface_->w * surface_->h, pixel);
    else
        for (int y = 0; y < surface_->h; ++y) fillRun(row(surface_, y), surface_->w, pixel);
}

void SdlSurfacePainter::fillRects(const SDL_Rect* rects, int count, SDL_Color c, SDL_BlendMode blend) {
    // Leaves before any pixel is touched, since the last branch of the loop below would treat an
    // unknown blend as an addition.
    if (blend != SDL_BLENDMODE_NONE && blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return;
    const std::uint32_t a = c.a;
    // Blended and added colours are premultiplied by their alpha once, as SDL does.
    const std::uint32_t r = blend == SDL_BLENDMODE_NONE ? c.r : mul255(c.r, a);
    const std::uint32_t g = blend == SDL_BLENDMODE_NONE ? c.g : mul255(c.g, a);
    const std::uint32_t b = blend == SDL_BLENDMODE_NONE ? c.b : mul255(c.b, a);
    const std::uint32_t inva = 0xff - a;
    // The pixel that replaces the target when there is no blending; it carries the colour's own
    // alpha, whatever that is.
    const std::uint32_t opaque = (a << 24) | (r << 16) | (g << 8) | b;
    // Rectangles are painted in order and independently, so where two overlap a blended or added
    // colour is applied twice.
    for (int i = 0; i < count; ++i) {
        SDL_Rect to;
        if (!SDL_IntersectRect(&rects[i], &surface_->clip_rect, &to)) continue;
        for (int y = to.y; y < to.y + to.h; ++y) {
            std::uint32_t* p = row(surface_, y) + to.x;
            std::uint32_t* const end = p + to.w;
            if (blend == SDL_BLENDMODE_NONE) {
                fillRun(p, to.w, opaque);
            } else if (blend == SDL_BLENDMODE_BLEND) {
#if defined(__SSE2__)
                // Four pixels at a time: each channel d * (255 - a) / 255 plus the premultiplied colour.
                const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1),
                              keep = _mm_set1_epi16(static_cast<short>(inva)),
                              add = _mm_set_epi16(static_cast<short>(a), static_cast<short>(r), static_cast<short>(g),
                                                  static_cast<short>(b), static_cast<short>(a), static_cast<short>(r),
                                                  static_cast<short>(g), static_cast<short>(b));
                // The vector form of mul255(inva, d) plus the colour. Half transparent white (a =
                // 128) over 100 gives 49 + 128 = 177. The sum cannot pass 255, because the
                // premultiplied colour is at most a.
                auto mixed = [&](__m128i d16) {
                    const __m128i m = _mm_mullo_epi16(d16, keep);
                    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8), add);
                };
                for (; end - p >= 4; p += 4) {
                    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                                     _mm_packus_epi16(mixed(_mm_unpacklo_epi8(d, zero)), mixed(_mm_unpackhi_epi8(d, zero))));
                }
#endif
                for (; p != end; ++p) {
                    const std::uint32_t d = *p;
                    const std::uint32_t da = mul255(inva, d >> 24) + a, dr = mul255(inva, (d >> 16) & 0xff) + r,
                                        dg = mul255(inva, (d >> 8) & 0xff) + g, db = mul255(inva, d & 0xff) + b;
                    *p = (da << 24) | (dr << 16) | (dg << 8) | db;
                }
            } else {
                // Adding can overflow a channel, so each is capped: 200 + 100 stays at 255 and
                // does not carry into its neighbour. The target keeps its alpha.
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

bool SdlSurfacePainter::clipped(const SDL_Surface* picture, SDL_Point at, SDL_Rect& from, SDL_Rect& to) const {
    from = {0, 0, picture->w, picture->h};
    to = {at.x, at.y, picture->w, picture->h};
    const SDL_Rect& clip = surface_->clip_rect;
    // Each cut changes both rectangles alike, so they stay the same size. With a clip from 0 to
    // 100, a picture 40 wide at x = -10 loses 10 on the left: from.x = 10, to.x = 0, width 30. At
    // x = 80 it loses 20 on the right.
    if (int dx = clip.x - to.x; dx > 0) from.x += dx, from.w -= dx, to.x += dx, to.w -= dx;
    if (int dx = to.x + to.w - clip.x - clip.w; dx > 0) from.w -= dx, to.w -= dx;
    if (int dy = clip.y - to.y; dy > 0) from.y += dy, from.h -= dy, to.y += dy, to.h -= dy;
    if (int dy = to.y + to.h - clip.y - clip.h; dy > 0) from.h -= dy, to.h -= dy;
    // A picture wholly outside ends with a width or height of zero or less, which must not reach
    // the row loops.
    return from.w > 0 && from.h > 0;
}

void SdlSurfacePainter::copy(const SDL_Surface* picture, SDL_Point at) {
    SDL_Rect from, to;
    if (!clipped(picture, at, from, to)) return;
    // Row by row, because the picture and the surface may have different pitches. memcpy also
    // requires that their memory does not overlap.
    for (int y = 0; y < from.h; ++y)
        std::memcpy(row(surface_, to.y + y) + to.x, pictureRow(picture, from.y + y) + from.x,
                    static_cast<std::size_t>(from.w) * 4);
}

bool SdlSurfacePainter::blend(const SDL_Surface* picture, SDL_Point at, Uint8 alpha) {
#if !(defined(__x86_64__) || defined(__i386__))
    if (alpha == 0xff) return false;
#endif
    SDL_Rect from, to;
    // Nothing visible still counts as painted: false would tell the caller that the picture has
    // yet to be drawn.
    if (!clipped(picture, at, from, to)) return true;
    for (int y = 0; y < from.h; ++y) {
        const std::uint32_t* src = pictureRow(picture, from.y + y) + from.x;
        std::uint32_t* dst = row(surface_, to.y + y) + to.x;
        // The two formulas round differently, so they are not interchangeable at full strength:
        // white with alpha 128 over black gives 127 in the first and 128 in the second.
        if (alpha == 0xff) blendRowAtFullStrength(src, dst, from.w);
        else blendRowWeakened(src, dst, from.w, alpha);
    }
    return true;
}

} // namespace engine::sdl
