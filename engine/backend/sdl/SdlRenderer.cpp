#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::sdl {

namespace {
constexpr float kPi = 3.14159265f;
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath) : SdlRenderer(renderer, nullptr, std::move(fontPath)) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::string fontPath)
    : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                textureFormat_ = info.texture_formats[i];
                break;
            }
    }
    if (software_ && SdlSurfacePainter::canPaint(target)) painter_ = std::make_unique<SdlSurfacePainter>(target);
    arts_ = std::make_unique<SdlArtCache>(renderer_, textureFormat_, software_, painter_ != nullptr);
    shapes_ = std::make_unique<SdlShapeBatch>(renderer_, software_, painter_.get());
    texts_ = std::make_unique<SdlTextCache>(renderer_, std::move(fontPath));
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::drawArt(const DrawItem& d, float cx, float cy) {
    int w = static_cast<int>(std::lround(std::fabs(d.width))), h = static_cast<int>(std::lround(std::fabs(d.height)));
    if (w <= 0 || h <= 0) return;
    Uint8 alpha = static_cast<Uint8>(d.rgba & 0xff);
    const bool upright = quarterTurns(d.angle) == 0 && d.width > 0 && d.height > 0;
    // In software a large turned picture (a part at rest at its angle) is rasterised turned once
    // and then copied; small ones (spinning cases, a flash's petals) change their turn every
    // frame and are turned by the renderer instead.
    constexpr int kTurnedRasterArea = 64 * 64;
    bool rasterTurned = software_ && !upright && w * h >= kTurnedRasterArea;
    float turn = 0;
    int flips = 0;
    if (rasterTurned) {
        turn = std::round(std::fmod(d.angle, 360.0f) * 10.0f) / 10.0f; // a tenth of a degree is under a pixel
        flips = (d.width < 0 ? 1 : 0) | (d.height < 0 ? 2 : 0);
        // Only a turn that stays: one that changes every frame would be rasterised every frame.
        if (!arts_->steadyTurn(d.art, w, h, turn, flips, steadyTurnFrames_)) rasterTurned = false, turn = 0, flips = 0;
    }
    SDL_Rect visible{};
    const bool seen = upright && cropsLargePictures_ && visiblePart(cx, cy, w, h, visible);
    SdlArtCache::Picture& a = arts_->picture(d.art, w, h, turn, flips, seen ? &visible : nullptr);
    // One picture serves both blends (a glow's petal may also be drawn plainly); an opaque one
    // drawn at full strength is copied.
    SDL_BlendMode blend = d.blend == DrawItem::Blend::Additive ? SDL_BLENDMODE_ADD
                          : a.opaque && alpha == 0xff          ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(a.texture, blend);
    if (upright || rasterTurned) {
        // Upright art is copied straight: its picture was rasterised at the size it is drawn at.
        SDL_SetTextureAlphaMod(a.texture, alpha);
        int dw = upright ? w : a.w, dh = upright ? h : a.h;
        if (std::abs(a.w - dw) <= 1 && std::abs(a.h - dh) <= 1) dw = a.w, dh = a.h;
        if (standIns_) {
            // A picture drawn at another size than its own (standing in for that size) is smoothed;
            // one at its own size is copied pixel for pixel, as smoothing costs a software GL more.
            const bool smooth = dw != a.w || dh != a.h;
            if (smooth != a.smoothed && SDL_SetTextureScaleMode(a.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0)
                a.smoothed = smooth;
        }
        int x0 = static_cast<int>(std::lround(cx - static_cast<float>(dw) / 2)),
            y0 = static_cast<int>(std::lround(cy - static_cast<float>(dh) / 2));
        // The kept box of the picture, stretched as the whole picture is.
        float sx = static_cast<float>(dw) / static_cast<float>(a.w), sy = static_cast<float>(dh) / static_cast<float>(a.h);
        SDL_Rect dst{x0 + static_cast<int>(std::lround(static_cast<float>(a.shown.x) * sx)),
                     y0 + static_cast<int>(std::lround(static_cast<float>(a.shown.y) * sy)),
                     static_cast<int>(std::lround(static_cast<float>(a.shown.w) * sx)),
                     static_cast<int>(std::lround(static_cast<float>(a.shown.h) * sy))};
        if (painter_ && a.pixels && dst.w == a.shown.w && dst.h == a.shown.h && blend != SDL_BLENDMODE_ADD) {
            SDL_RenderFlush(renderer_);
            if (blend == SDL_BLENDMODE_NONE) {
                painter_->copy(a.pixels, {dst.x, dst.y});
                return;
            }
            if (painter_->blend(a.pixels, {dst.x, dst.y}, alpha)) return;
        }
        SDL_RenderCopy(renderer_, a.texture, nullptr, &dst);
        return;
    }
    SDL_SetTextureAlphaMod(a.texture, alpha);
    if (software_) {
        // The software renderer rotates the picture once into a scratch surface and blits it:
        // several times faster than its textured triangles, which blend pixel by pixel. The kept
        // box turns about the whole picture's centre, and mirrors to the other side with it.
        float W = std::fabs(d.width), H = std::fabs(d.height);
        float sx = W / static_cast<float>(a.w), sy = H / static_cast<float>(a.h);
        bool flipX = d.width < 0, flipY = d.height < 0;
        float ox = static_cast<float>(flipX ? a.w - a.shown.x - a.shown.w : a.shown.x);
        float oy = static_cast<float>(flipY ? a.h - a.shown.y - a.shown.h : a.shown.y);
        SDL_FRect dst{cx - W / 2 + ox * sx, cy - H / 2 + oy * sy, static_cast<float>(a.shown.w) * sx,
                      static_cast<float>(a.shown.h) * sy};
        SDL_FPoint centre{cx - dst.x, cy - dst.y};
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, a.texture, nullptr, &dst, -d.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetTextureAlphaMod(a.texture, 0xff);
    float ang = -d.angle * kPi / 180.0f, ca = std::cos(ang), sa = std::sin(ang);
    float hw = d.width / 2, hh = d.height / 2;
    SDL_Color c{0xff, 0xff, 0xff, alpha};
    SDL_Vertex v[4];
    const float corners[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        v[i] = {{cx + x * ca - y * sa, cy + x * sa + y * ca}, c, {corners[i][2], corners[i][3]}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, a.texture, v, 4, idx, 6);
}

void SdlRenderer::drawItem(const DrawItem& d, float screenHeight) {
    float cx = d.x, cy = screenHeight - d.y; // SDL's y runs down
    switch (d.kind) {
    case DrawItem::Kind::Box:
    case DrawItem::Kind::Circle:
    case DrawItem::Kind::RoundedBox: {
        shapes_->add(d, cx, cy);
        break;
    }
    case DrawItem::Kind::Text: {
        shapes_->flush();
        int w = 0, h = 0;
        SdlTextCache::Text* t = texts_->text(d.text, d.fontSize, d.rgba, w, h);
        if (!t) return;
        if (textStandIns_) {
            // A text standing in for another size is smoothed as it is stretched; one at its own
            // size is copied pixel for pixel.
            const bool smooth = w != t->w || h != t->h;
            if (smooth != t->smoothed && SDL_SetTextureScaleMode(t->texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0)
                t->smoothed = smooth;
        }
        const float left = d.align == DrawItem::Align::Left ? cx - d.width / 2 : cx - static_cast<float>(w) / 2;
        SDL_FRect dst{left, cy - static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        break;
    }
    case DrawItem::Kind::Art:
        shapes_->flush();
        drawArt(d, cx, cy);
        break;
    }
}

bool SdlRenderer::visiblePart(float cx, float cy, int w, int h, SDL_Rect& part) {
    int tw = 0, th = 0;
    if (SDL_GetRendererOutputSize(renderer_, &tw, &th) != 0) return false;
    const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(w) / 2)),
              y0 = static_cast<int>(std::lround(cy - static_cast<float>(h) / 2));
    const SDL_Rect picture{x0, y0, w, h}, target{0, 0, tw, th};
    if (!SDL_IntersectRect(&picture, &target, &part)) return false;
    part.x -= x0, part.y -= y0;
    return true;
}

bool SdlRenderer::coversTarget(const DrawItem& d, float screenHeight) {
    if (d.kind != DrawItem::Kind::Art || d.blend != DrawItem::Blend::Alpha || (d.rgba & 0xff) != 0xff) return false;
    if (quarterTurns(d.angle) != 0 || d.width <= 0 || d.height <= 0) return false;
    int tw = 0, th = 0;
    if (SDL_GetRendererOutputSize(renderer_, &tw, &th) != 0) return false;
    int w = static_cast<int>(std::lround(d.width)), h = static_cast<int>(std::lround(d.height));
    if (w <= 0 || h <= 0) return false;
    SDL_Rect visible{};
    const bool seen = cropsLargePictures_ && visiblePart(d.x, screenHeight - d.y, w, h, visible);
    const SdlArtCache::Picture& a = arts_->picture(d.art, w, h, 0, 0, seen ? &visible : nullptr);
    if (!a.opaque) return false;
    // Where the copy of an upright picture puts it (drawArt).
    if (std::abs(a.w - w) <= 1 && std::abs(a.h - h) <= 1) w = a.w, h = a.h;
    int x0 = static_cast<int>(std::lround(d.x - static_cast<float>(w) / 2));
    int y0 = static_cast<int>(std::lround(screenHeight - d.y - static_cast<float>(h) / 2));
    return x0 <= 0 && y0 <= 0 && x0 + w >= tw && y0 + h >= th;
}

void SdlRenderer::draw(const DrawList& list, int screenHeight) {
    shapes_->discard();
    arts_->beginFrame();
    texts_->beginFrame();
    try {
        // A first picture that is opaque and covers the whole target (a backdrop) leaves none of
        // the clear colour to be seen: in software the clear costs as much as copying a frame.
        if (list.items.empty() || !coversTarget(list.items.front(), static_cast<float>(screenHeight))) {
            SDL_Color c = toSdlColor(list.clearRgba);
            if (painter_) {
                SDL_RenderFlush(renderer_);
                painter_->clear(c);
            } else {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer_);
            }
        }
        for (const DrawItem& d : list.items) drawItem(d, static_cast<float>(screenHeight));
    } catch (...) {
        shapes_->discard();
        throw;
    }
    shapes_->flush();
}

} // namespace engine::sdl
