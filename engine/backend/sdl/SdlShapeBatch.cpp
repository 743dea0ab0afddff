/*
 * Turns boxes, circles and rounded boxes into rectangles or triangles and gathers neighbouring
 * ones that share their drawing state into one call. Shapes at a quarter turn become rectangles
 * straight away; other angles become a convex outline, which is cut into rows in software and into
 * a triangle fan otherwise. A change of state flushes what is pending, which keeps the drawing
 * order. For the same reason the caller must flush before it draws anything else on the renderer.
 */
#include "engine/backend/sdl/SdlShapeBatch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265f;

// Round shapes drawn turned are polygons on this many points of a circle.
constexpr int kCirclePoints = 24;
// The last point repeats the first, so an arc that ends at the full turn can read index 24 without
// wrapping.
struct UnitCircle {
    float c[kCirclePoints + 1], s[kCirclePoints + 1];
    UnitCircle() {
        for (int i = 0; i <= kCirclePoints; ++i) {
            c[i] = std::cos(2 * kPi * static_cast<float>(i) / kCirclePoints);
            s[i] = std::sin(2 * kPi * static_cast<float>(i) / kCirclePoints);
        }
    }
};
const UnitCircle& unitCircle() {
    static const UnitCircle circle;
    return circle;
}

// Full alpha needs no blending, so opaque shapes overwrite the pixels.
SDL_BlendMode blendOf(const DrawItem& d) {
    if (d.blend == DrawItem::Blend::Additive) return SDL_BLENDMODE_ADD;
    return (d.rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

} // namespace

// Gives 0 to 3 for an angle within 0.01 degrees of a quarter turn, otherwise -1. For example -90
// becomes 270 and gives 3, while 359.995 rounds to 4 quarters and wraps to 0.
int quarterTurns(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    float q = std::round(a / 90);
    if (std::fabs(a - q * 90) > 0.01f) return -1;
    return static_cast<int>(q) % 4;
}

SDL_Color toSdlColor(std::uint32_t rgba) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba)};
}

SdlShapeBatch::SdlShapeBatch(SDL_Renderer* renderer, bool software, SdlSurfacePainter* painter)
    : renderer_(renderer), software_(software), painter_(software ? painter : nullptr) {}

void SdlShapeBatch::add(const DrawItem& d, float cx, float cy) {
    if ((d.rgba & 0xff) == 0) return; // invisible whether blended or added
    SDL_BlendMode blend = blendOf(d);
    // A circle of nearly equal sides looks the same at every angle, so it skips the polygon path.
    int turns = d.kind == DrawItem::Kind::Circle && std::fabs(std::fabs(d.width) - std::fabs(d.height)) < 0.5f
                    ? 0
                    : quarterTurns(d.angle);
    float w = std::fabs(d.width), h = std::fabs(d.height);
    if (turns < 0) addPolygon(d, cx, cy, blend);
    else if (turns % 2 == 0) addRects(d, cx, cy, w, h, blend);
    else addRects(d, cx, cy, h, w, blend);
}

// Gives the shape as runs of rows with an equal inset from both sides, cached by kind and pixel
// size. The reference holds only until a later call clears the cache. A 4x4 circle gives insets 1,
// 0, 0, 1, stored as three spans.
const std::vector<SdlShapeBatch::Span>& SdlShapeBatch::spans(DrawItem::Kind kind, int w, int h) {
    std::uint64_t key =
        (static_cast<std::uint64_t>(kind) << 60) | (static_cast<std::uint64_t>(w) << 30) | static_cast<std::uint64_t>(h);
    auto it = spans_.find(key);
    if (it != spans_.end()) return it->second;
    if (spans_.size() > 4096) spans_.clear(); // sizes animate; keep the cache bounded
    std::vector<Span>& out = spans_[key];
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float r = std::min(fw, fh) * 0.3f; // a rounded box's corner radius
    for (int row = 0; row < h; ++row) {
        float py = static_cast<float>(row) + 0.5f; // pixels are covered where their centre is
        float half; // the half width of the shape on this row, measured from its edge inward
        float inset;
        if (kind == DrawItem::Kind::Circle) {
            float dy = (py - fh / 2) / (fh / 2);
            half = fw / 2 * std::sqrt(std::max(0.0f, 1 - dy * dy));
            inset = fw / 2 - half;
        } else {
            // Only rows in the top and bottom corner bands have a distance to the arc's centre;
            // between them dy is 0 and the inset comes out as 0.
            float dy = py < r ? r - py : py > fh - r ? py - (fh - r) : 0;
            half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            inset = r - half;
        }
        int first = std::max(0, static_cast<int>(std::ceil(inset - 0.5f)));
        // Giving empty rows the inset w lets them merge too; addRects skips such spans.
        if (2 * first >= w) first = w; // nothing on this row
        if (!out.empty() && out.back().inset == first && out.back().row + out.back().rows == row) ++out.back().rows;
        else out.push_back({row, 1, first});
    }
    return out;
}

void SdlShapeBatch::flush() {
    if (batch_ == Batch::Rects && !rects_.empty() && painter_) {
        SDL_RenderFlush(renderer_); // what the renderer still holds goes under the spans
        painter_->fillRects(rects_.data(), static_cast<int>(rects_.size()), toSdlColor(batchRgba_), batchBlend_);
    } else if (batch_ == Batch::Rects && !rects_.empty()) {
        SDL_Color c = toSdlColor(batchRgba_);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    } else if (batch_ == Batch::Triangles && !indices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    // Also resets the batch kind, so the next shape starts a new batch.
    discard();
}

void SdlShapeBatch::discard() {
    rects_.clear();
    vertices_.clear();
    indices_.clear();
    batch_ = Batch::None;
}

void SdlShapeBatch::addRects(const DrawItem& d, float cx, float cy, float w, float h, SDL_BlendMode blend) {
    // Both edges are rounded, not the size, so shapes that share an edge meet without gap or
    // overlap: edges at 0, 3.4 and 6.8 give pixels 0 to 3 and 3 to 7, widths 3 and 4.
    int x0 = static_cast<int>(std::lround(cx - w / 2)), y0 = static_cast<int>(std::lround(cy - h / 2));
    int pw = static_cast<int>(std::lround(cx + w / 2)) - x0, ph = static_cast<int>(std::lround(cy + h / 2)) - y0;
    if (pw <= 0 || ph <= 0) return;
    startRects(d.rgba, blend);
    if (d.kind == DrawItem::Kind::Box) {
        rects_.push_back({x0, y0, pw, ph});
        return;
    }
    for (const Span& s : spans(d.kind, pw, ph))
        if (2 * s.inset < pw) rects_.push_back({x0 + s.inset, y0 + s.row, pw - 2 * s.inset, s.rows});
}

// One fill call has one colour and one blend mode, so a change of either ends the batch.
void SdlShapeBatch::startRects(std::uint32_t rgba, SDL_BlendMode blend) {
    if (batch_ == Batch::Rects && batchBlend_ == blend && batchRgba_ == rgba) return;
    flush();
    batch_ = Batch::Rects;
    batchBlend_ = blend;
    batchRgba_ = rgba;
}

void SdlShapeBatch::addPolygon(const DrawItem& d, float cx, float cy, SDL_BlendMode blend) {
    // The angle is negated because y runs down: at 90 degrees the point (1, 0) lands one pixel
    // above the centre, a counterclockwise turn on screen.
    float a = -d.angle * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    points_.clear();
    auto point = [&](float x, float y) { points_.push_back({cx + x * ca - y * sa, cy + x * sa + y * ca}); };
    const UnitCircle& u = unitCircle();
    float hw = d.width / 2, hh = d.height / 2;
    switch (d.kind) {
    case DrawItem::Kind::Circle:
        for (int i = 0; i < kCirclePoints; ++i) point(hw * u.c[i], hh * u.s[i]);
        break;
    case DrawItem::Kind::RoundedBox: {
        // One convex outline: four quarter arcs joined by the straight sides.
        float r = std::min(std::fabs(d.width), std::fabs(d.height)) * 0.3f;
        float dx = std::copysign(std::fabs(hw) - r, hw), dy = std::copysign(std::fabs(hh) - r, hh);
        const float centres[4][2] = {{dx, dy}, {-dx, dy}, {-dx, -dy}, {dx, -dy}};
        constexpr int perQuarter = kCirclePoints / 4;
        // Each arc takes 7 points, both ends included. Neighbouring arcs share an angle but not a
        // centre, and the step between them is the straight side.
        for (int q = 0; q < 4; ++q)
            for (int i = q * perQuarter; i <= (q + 1) * perQuarter; ++i)
                point(centres[q][0] + r * u.c[i], centres[q][1] + r * u.s[i]);
        break;
    }
    default:
        point(-hw, -hh);
        point(hw, -hh);
        point(hw, hh);
        point(-hw, hh);
        break;
    }
    if (software_) {
        // The software renderer fills a triangle by testing every pixel of its bounding box, and
        // a fan's thin triangles test the same pixels many times: one span per row is far less.
        startRects(d.rgba, blend);
        scanConvex();
        return;
    }
    // Colour is not compared here, as each vertex carries its own; shapes of different colours
    // share a batch.
    if (batch_ != Batch::Triangles || batchBlend_ != blend) {
        flush();
        batch_ = Batch::Triangles;
        batchBlend_ = blend;
    }
    SDL_Color c = toSdlColor(d.rgba);
    const int first = static_cast<int>(vertices_.size());
    for (const SDL_FPoint& p : points_) vertices_.push_back({p, c, {0, 0}});
    const int last = static_cast<int>(vertices_.size());
    // Four points give the triangles 0, 1, 2 and 0, 2, 3, offset by first because earlier shapes
    // share the vertex list.
    for (int i = first + 1; i + 1 < last; ++i) indices_.insert(indices_.end(), {first, i, i + 1}); // a fan: the shapes are convex
}

// Fills the outline in points_ row by row, appending to rects_. It relies on the outline being
// convex: one stretch from the leftmost to the rightmost crossing then covers a whole row. Fewer
// than three points add nothing.
void SdlShapeBatch::scanConvex() {
    const std::size_t n = points_.size();
    if (n < 3) return;
    float top = points_[0].y, bottom = points_[0].y;
    for (const SDL_FPoint& p : points_) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // Pixels are covered where their centre is, as the renderer's own triangles do.
    int firstRow = static_cast<int>(std::ceil(top - 0.5f)), endRow = static_cast<int>(std::ceil(bottom - 0.5f));
    // Only rectangles from this index on belong to this shape and may grow below.
    const std::size_t runStart = rects_.size();
    for (int row = firstRow; row < endRow; ++row) {
        float y = static_cast<float>(row) + 0.5f, left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const SDL_FPoint& p = points_[i];
            const SDL_FPoint& q = points_[(i + 1) % n];
            // Counting a point at exactly y as above the line makes a shared corner count
            // consistently for both its edges. It also skips level edges, so the division below
            // never has a zero divisor.
            if ((p.y <= y) == (q.y <= y)) continue; // the edge does not cross this row
            float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x), right = std::max(right, x);
        }
        // The right end is exclusive: crossings at 2.3 and 5.6 give x0 = 2 and x1 = 6, the pixels
        // 2 to 5 whose centres lie between them.
        int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(right - 0.5f));
        if (x1 <= x0) continue;
        // Rows with the same span merge into one rectangle.
        if (rects_.size() > runStart) {
            SDL_Rect& last = rects_.back();
            if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == row) {
                ++last.h;
                continue;
            }
        }
        rects_.push_back({x0, row, x1 - x0, 1});
    }
}

} // namespace engine::sdl
