#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/loop/Engine.h"

namespace engine::sdl {

namespace {
SDL_Color toColor(std::uint32_t rgba) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba)};
}
constexpr float kPi = 3.14159265f;
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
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

void SdlRenderer::fillPolygon(const float* xy, int points, std::uint32_t rgba) {
    // A fan from the first point: the shapes drawn here are convex.
    SDL_Color c = toColor(rgba);
    std::vector<SDL_Vertex> v(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) v[static_cast<std::size_t>(i)] = {{xy[2 * i], xy[2 * i + 1]}, c, {0, 0}};
    std::vector<int> idx;
    for (int i = 1; i + 1 < points; ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, v.data(), points, idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::drawItem(const DrawItem& d, int screenHeight) {
    float cx = d.x, cy = static_cast<float>(screenHeight) - d.y;  // SDL's y runs down
    float a = -d.angle * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    auto box = [&](float w, float h, float ox, float oy) {
        const float corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        float xy[8];
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0] + ox, y = corners[i][1] + oy;
            xy[2 * i] = cx + x * ca - y * sa;
            xy[2 * i + 1] = cy + x * sa + y * ca;
        }
        fillPolygon(xy, 4, d.rgba);
    };
    auto ellipse = [&](float rx, float ry, float ox, float oy) {
        constexpr int n = 24;
        float xy[2 * n];
        for (int i = 0; i < n; ++i) {
            float t = 2 * kPi * static_cast<float>(i) / n;
            float x = ox + rx * std::cos(t), y = oy + ry * std::sin(t);
            xy[2 * i] = cx + x * ca - y * sa;
            xy[2 * i + 1] = cy + x * sa + y * ca;
        }
        fillPolygon(xy, n, d.rgba);
    };
    switch (d.kind) {
    case DrawItem::Kind::Box: box(d.width, d.height, 0, 0); break;
    case DrawItem::Kind::Circle: ellipse(d.width / 2, d.height / 2, 0, 0); break;
    case DrawItem::Kind::RoundedBox: {
        float r = std::min(d.width, d.height) * 0.3f;
        box(d.width - 2 * r, d.height, 0, 0);
        box(r, d.height - 2 * r, -(d.width - r) / 2, 0);
        box(r, d.height - 2 * r, (d.width - r) / 2, 0);
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) ellipse(r, r, sx * (d.width / 2 - r), sy * (d.height / 2 - r));
        break;
    }
    case DrawItem::Kind::Text: {
        int w = 0, h = 0;
        SDL_Texture* t = textTexture(d.text, d.fontSize, d.rgba, w, h);
        if (!t) return;
        SDL_FRect dst{cx - static_cast<float>(w) / 2, cy - static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        break;
    }
    }
}

void SdlRenderer::draw(const DrawList& list, int screenHeight) {
    SDL_Color c = toColor(list.clearRgba);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    for (const DrawItem& d : list.items) drawItem(d, screenHeight);
}

namespace {

// SDL_image leaves a failed write to its file unreported (a full disk gives an empty file and
// success), so the picture is encoded in memory and written here, where each step is checked.
bool encodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<const unsigned char*>(data);
        auto* v = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
        v->insert(v->end(), bytes, bytes + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return IMG_SavePNG_RW(surface, rw, 1) == 0;
}

bool writeWhole(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "screenshot " + file + ": cannot be written: " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = "screenshot " + file + ": cannot be written: " + std::strerror(err);
    return ok;
}

} // namespace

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
    {
        SdlRenderer renderer(r);
        renderer.draw(buildDrawList(engine), h);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    // Blending leaves destination alpha below 0xff; a saved frame is opaque.
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * (surface->pitch / 4) + x] |= 0xff000000u;
    std::vector<unsigned char> png;
    bool ok = encodePng(surface, png);
    if (!ok) error = "screenshot " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok && writeWhole(file, png, error);
}

} // namespace engine::sdl
