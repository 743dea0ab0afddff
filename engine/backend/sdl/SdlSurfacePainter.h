// Fills and opaque copies written straight into the ARGB8888 surface a software renderer draws
// on, to the pixel what SDL's software renderer writes, with ordinary stores: SDL 2.26 fills
// and copies every run of 16 pixels or more with non-temporal stores, which send each row past
// the caches to memory, so the blending drawn over it next reads it back from memory.
#pragma once
#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_surface.h>

namespace engine::sdl {

class SdlSurfacePainter {
public:
    // Whether a surface can be painted on: 32-bit ARGB8888 with no lock needed.
    static bool canPaint(const SDL_Surface* surface);

    // Does not own the surface, which must pass canPaint.
    explicit SdlSurfacePainter(SDL_Surface* surface) : surface_(surface) {}

    SDL_Surface* surface() const { return surface_; }

    // Every pixel, whatever the clip rectangle, as SDL_RenderClear.
    void clear(SDL_Color color);
    // Rectangles clipped to the surface's clip rectangle and filled as SDL_RenderFillRects fills
    // them with the blend given: replaced (none), blended over (blend) or added (add); other
    // blends are not painted.
    void fillRects(const SDL_Rect* rects, int count, SDL_Color color, SDL_BlendMode blend);
    // An ARGB8888 picture copied unchanged (alpha too) with its top-left corner at `at`,
    // clipped as SDL_BlitSurface clips, as an unblended SDL_RenderCopy at the picture's size.
    void copy(const SDL_Surface* picture, SDL_Point at);
    // The same picture blended over what is there, weakened by `alpha`, as a blended
    // SDL_RenderCopy at the picture's size blends it. False, having painted nothing, where this
    // machine's SDL would take a blitter of its own (at full strength SDL takes its MMX one,
    // which is matched here on x86 only).
    bool blend(const SDL_Surface* picture, SDL_Point at, Uint8 alpha);

private:
    // The part of a picture at `at` inside the clip rectangle, as SDL_BlitSurface clips it:
    // false when nothing is left.
    bool clipped(const SDL_Surface* picture, SDL_Point at, SDL_Rect& from, SDL_Rect& to) const;

    SDL_Surface* surface_;
};

} // namespace engine::sdl
