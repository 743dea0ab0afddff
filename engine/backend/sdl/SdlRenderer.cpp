#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/loop/Engine.h"

namespace engine::sdl {

namespace {
SDL_Color toColor(std::uint32_t rgba) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba)};
}
constexpr float kPi = 3.14159265f;

// Round shapes drawn rotated are polygons on this many points of a circle.
constexpr int kCirclePoints = 24;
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

// How far from upright a shape is, as a quarter turn: 0 or 2 when it is axis-aligned as it
// stands, 1 or 3 when it is axis-aligned with width and height swapped, -1 otherwise.
int quarterTurns(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    float q = std::round(a / 90);
    if (std::fabs(a - q * 90) > 0.01f) return -1;
    return static_cast<int>(q) % 4;
}

SDL_BlendMode blendOf(const DrawItem& d) {
    if (d.blend == DrawItem::Blend::Additive) return SDL_BLENDMODE_ADD;
    return (d.rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, a] : arts_) SDL_DestroyTexture(a.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlRenderer::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f && !fontMissingReported_) {
        std::fprintf(stderr, "renderer: cannot open font %s: %s; texts are not drawn\n", fontPath_.c_str(), TTF_GetError());
        fontMissingReported_ = true;
    }
    fonts_[size] = f;
    return f;
}

SDL_Texture* SdlRenderer::textTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h) {
    auto key = std::make_tuple(text, size, rgba);
    if (auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    if (texts_.size() > 256) {  // texts change every shot; keep the cache small
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), toColor(rgba), 0);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) texts_[key] = {t, w, h};
    return t;
}

SdlRenderer::Art& SdlRenderer::art(const std::string& file, int w, int h) {
    auto it = arts_.find(file);
    if (it != arts_.end()) {
        // Within a few percent the cached picture is stretched: a part that jitters by a pixel
        // is not rasterised again every frame.
        auto close = [](int want, int have) { return std::abs(want - have) <= std::max(1, have / 20); };
        if (close(w, it->second.w) && close(h, it->second.h)) return it->second;
        SDL_DestroyTexture(it->second.texture);
        arts_.erase(it);
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) throw ContentError("art file " + shownContentPath(file) + ": cannot open it: " + SDL_GetError());
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!surface) throw ContentError("art file " + shownContentPath(file) + ": cannot rasterise it: " + IMG_GetError());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    Art a{t, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!t) throw ContentError("art file " + shownContentPath(file) + ": no texture for it: " + SDL_GetError());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ++artRasterisations_;
    if (arts_.size() > 512) {  // far more than a scene draws: a leak of sizes, start again
        for (auto& [k, old] : arts_) SDL_DestroyTexture(old.texture);
        arts_.clear();
    }
    return arts_[file] = a;
}

const std::vector<SdlRenderer::Span>& SdlRenderer::spans(DrawItem::Kind kind, int w, int h) {
    std::uint64_t key = (static_cast<std::uint64_t>(kind) << 60) | (static_cast<std::uint64_t>(w) << 30) | static_cast<std::uint64_t>(h);
    auto it = spans_.find(key);
    if (it != spans_.end()) return it->second;
    if (spans_.size() > 4096) spans_.clear();  // sizes animate; keep the cache bounded
    std::vector<Span>& out = spans_[key];
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float r = std::min(fw, fh) * 0.3f;  // a rounded box's corner radius
    for (int row = 0; row < h; ++row) {
        float py = static_cast<float>(row) + 0.5f;  // pixels are covered where their centre is
        float half;  // the half width of the shape on this row, measured from its edge inward
        float inset;
        if (kind == DrawItem::Kind::Circle) {
            float dy = (py - fh / 2) / (fh / 2);
            half = fw / 2 * std::sqrt(std::max(0.0f, 1 - dy * dy));
            inset = fw / 2 - half;
        } else {
            float dy = py < r ? r - py : py > fh - r ? py - (fh - r) : 0;
            half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            inset = r - half;
        }
        int first = std::max(0, static_cast<int>(std::ceil(inset - 0.5f)));
        if (2 * first >= w) first = w;  // nothing on this row
        if (!out.empty() && out.back().inset == first && out.back().row + out.back().rows == row)
            ++out.back().rows;
        else
            out.push_back({row, 1, first});
    }
    return out;
}

void SdlRenderer::flush() {
    if (batch_ == Batch::Rects && !rects_.empty()) {
        SDL_Color c = toColor(batchRgba_);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    } else if (batch_ == Batch::Triangles && !indices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    rects_.clear();
    vertices_.clear();
    indices_.clear();
    batch_ = Batch::None;
}

void SdlRenderer::addRects(const DrawItem& d, float cx, float cy, float w, float h, SDL_BlendMode blend) {
    int x0 = static_cast<int>(std::lround(cx - w / 2)), y0 = static_cast<int>(std::lround(cy - h / 2));
    int pw = static_cast<int>(std::lround(cx + w / 2)) - x0, ph = static_cast<int>(std::lround(cy + h / 2)) - y0;
    if (pw <= 0 || ph <= 0) return;
    if (batch_ != Batch::Rects || batchBlend_ != blend || batchRgba_ != d.rgba) {
        flush();
        batch_ = Batch::Rects;
        batchBlend_ = blend;
        batchRgba_ = d.rgba;
    }
    if (d.kind == DrawItem::Kind::Box) {
        rects_.push_back({x0, y0, pw, ph});
        return;
    }
    for (const Span& s : spans(d.kind, pw, ph))
        if (2 * s.inset < pw) rects_.push_back({x0 + s.inset, y0 + s.row, pw - 2 * s.inset, s.rows});
}

void SdlRenderer::addPolygon(const DrawItem& d, float cx, float cy, SDL_BlendMode blend) {
    if (batch_ != Batch::Triangles || batchBlend_ != blend) {
        flush();
        batch_ = Batch::Triangles;
        batchBlend_ = blend;
    }
    float a = -d.angle * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    SDL_Color c = toColor(d.rgba);
    const int first = static_cast<int>(vertices_.size());
    auto point = [&](float x, float y) { vertices_.push_back({{cx + x * ca - y * sa, cy + x * sa + y * ca}, c, {0, 0}}); };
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
        for (int q = 0; q < 4; ++q)
            for (int i = q * perQuarter; i <= (q + 1) * perQuarter; ++i) point(centres[q][0] + r * u.c[i], centres[q][1] + r * u.s[i]);
        break;
    }
    default:
        point(-hw, -hh);
        point(hw, -hh);
        point(hw, hh);
        point(-hw, hh);
        break;
    }
    const int last = static_cast<int>(vertices_.size());
    for (int i = first + 1; i + 1 < last; ++i) indices_.insert(indices_.end(), {first, i, i + 1});  // a fan: the shapes are convex
}

void SdlRenderer::drawArt(const DrawItem& d, float cx, float cy) {
    int w = static_cast<int>(std::lround(std::fabs(d.width))), h = static_cast<int>(std::lround(std::fabs(d.height)));
    if (w <= 0 || h <= 0) return;
    Art& a = art(d.art, w, h);
    Uint8 alpha = static_cast<Uint8>(d.rgba & 0xff);
    if (quarterTurns(d.angle) == 0 && d.width > 0 && d.height > 0) {
        // Upright art is copied straight: its picture was rasterised at the size it is drawn at.
        SDL_SetTextureAlphaMod(a.texture, alpha);
        SDL_Rect dst{static_cast<int>(std::lround(cx - d.width / 2)), static_cast<int>(std::lround(cy - d.height / 2)), w, h};
        if (std::abs(a.w - w) <= 1 && std::abs(a.h - h) <= 1) dst.w = a.w, dst.h = a.h;
        SDL_RenderCopy(renderer_, a.texture, nullptr, &dst);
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
    float cx = d.x, cy = screenHeight - d.y;  // SDL's y runs down
    switch (d.kind) {
    case DrawItem::Kind::Box:
    case DrawItem::Kind::Circle:
    case DrawItem::Kind::RoundedBox: {
        if ((d.rgba & 0xff) == 0) return;  // invisible whether blended or added
        SDL_BlendMode blend = blendOf(d);
        int turns = d.kind == DrawItem::Kind::Circle && std::fabs(std::fabs(d.width) - std::fabs(d.height)) < 0.5f ? 0 : quarterTurns(d.angle);
        float w = std::fabs(d.width), h = std::fabs(d.height);
        if (turns < 0)
            addPolygon(d, cx, cy, blend);
        else if (turns % 2 == 0)
            addRects(d, cx, cy, w, h, blend);
        else
            addRects(d, cx, cy, h, w, blend);
        break;
    }
    case DrawItem::Kind::Text: {
        flush();
        int w = 0, h = 0;
        SDL_Texture* t = textTexture(d.text, d.fontSize, d.rgba, w, h);
        if (!t) return;
        SDL_FRect dst{cx - static_cast<float>(w) / 2, cy - static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        break;
    }
    case DrawItem::Kind::Art:
        flush();
        drawArt(d, cx, cy);
        break;
    }
}

void SdlRenderer::draw(const DrawList& list, int screenHeight) {
    SDL_Color c = toColor(list.clearRgba);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    batch_ = Batch::None;
    try {
        for (const DrawItem& d : list.items) drawItem(d, static_cast<float>(screenHeight));
    } catch (...) {
        rects_.clear();
        vertices_.clear();
        indices_.clear();
        batch_ = Batch::None;
        throw;
    }
    flush();
}

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    int w = engine.screenWidth(), h = engine.screenHeight();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = "screenshot " + file + ": cannot create a " + std::to_string(w) + "x" + std::to_string(h) + " surface: " + SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = "screenshot " + file + ": no software renderer: " + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    try {
        SdlRenderer renderer(r);
        renderer.draw(buildDrawList(engine), h);
        SDL_RenderPresent(r);
    } catch (const std::exception& e) {
        error = "screenshot " + file + ": " + e.what();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_DestroyRenderer(r);
    // Blending leaves destination alpha below 0xff; a saved frame is opaque.
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * (surface->pitch / 4) + x] |= 0xff000000u;
    bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) error = "screenshot " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine::sdl
