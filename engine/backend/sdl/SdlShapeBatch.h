// The flat shapes of a draw list (boxes, circles, rounded boxes) turned into what an SDL renderer
// fills fastest, and held in one batch until something else must be drawn over them: upright
// shapes as spans of rows, turned ones as convex outlines, scan converted to spans in software
// and drawn as triangles in one geometry call on an accelerated renderer.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/backend/sdl/SdlSurfacePainter.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

// How far from upright a shape is, as a quarter turn: 0 or 2 when it is axis-aligned as it
// stands, 1 or 3 when it is axis-aligned with width and height swapped, -1 otherwise.
int quarterTurns(float degrees);

// A colour of the draw list (0xRRGGBBAA) as SDL's.
SDL_Color toSdlColor(std::uint32_t rgba);

class SdlShapeBatch {
public:
    // Does not own the renderer. `software` scan converts turned shapes instead of handing the
    // renderer triangles; with a painter (software only) the spans are filled straight into its
    // surface, the renderer's own.
    SdlShapeBatch(SDL_Renderer* renderer, bool software, SdlSurfacePainter* painter = nullptr);

    // Adds a shape item centred at (cx, cy) in SDL's pixels (y down); a fully transparent one
    // is left out. Draws the batch first when the shape cannot join it.
    void add(const DrawItem& item, float cx, float cy);
    // Draws what the batch holds and empties it.
    void flush();
    // Empties the batch without drawing it (a frame that failed half way).
    void discard();

private:
    enum class Batch { None, Rects, Triangles };
    // A row band of a round shape's spans: rows [row, row + rows) start `inset` pixels in.
    struct Span {
        int row, rows, inset;
    };

    void addRects(const DrawItem& item, float cx, float cy, float w, float h, SDL_BlendMode blend);
    void startRects(std::uint32_t rgba, SDL_BlendMode blend);
    // A turned shape as the convex outline in points_: triangles on the GPU, spans in software.
    void addPolygon(const DrawItem& item, float cx, float cy, SDL_BlendMode blend);
    void scanConvex();
    const std::vector<Span>& spans(DrawItem::Kind kind, int w, int h);

    SDL_Renderer* renderer_;
    bool software_;
    SdlSurfacePainter* painter_;
    std::unordered_map<std::uint64_t, std::vector<Span>> spans_;
    Batch batch_ = Batch::None;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_NONE;
    std::uint32_t batchRgba_ = 0;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_FPoint> points_;
};

} // namespace engine::sdl
