#include "engine/backend/sdl/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "engine/backend/sdl/SdlShapeBatch.h"

namespace engine::sdl {

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
}

// The renderer must outlive the cache, since destroying a renderer destroys its textures too. The
// fonts are closed here, before fontBytes_, which they read from, is freed.
SdlTextCache::~SdlTextCache() {
    forgetAll();
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void SdlTextCache::forgetAll() {
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

TTF_Font* SdlTextCache::font(int size) {
    if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
    if (!fontRead_) {
        // Read once: a size opened later parses the bytes in memory instead of the file again.
        fontRead_ = true;
        std::size_t length = 0;
        if (void* data = SDL_LoadFile(fontPath_.c_str(), &length)) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            fontBytes_.assign(bytes, bytes + length);
            SDL_free(data);
        }
    }
    TTF_Font* f = nullptr;
    if (!fontBytes_.empty()) {
        // The font keeps reading from fontBytes_, so the vector must not change once a size is
        // open. The 1 hands the stream to SDL_ttf to close.
        if (SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())))
            f = TTF_OpenFontRW(rw, 1, size);
        if (f) ++fontsOpened_;
    }
    if (!f && !fontMissingReported_) {
        std::fprintf(stderr, "renderer: cannot open font %s: %s; texts are not drawn\n", fontPath_.c_str(),
                     fontBytes_.empty() ? SDL_GetError() : TTF_GetError());
        fontMissingReported_ = true;
    }
    // A failure is kept as null, so that size is not tried again.
    fonts_[size] = f;
    return f;
}

SdlTextCache::Text* SdlTextCache::standIn(const std::string& text, int size, std::uint32_t rgba, bool& larger) {
    // Sizes kept at 12 and 20 and asked for at 16 land on 20, within 32. With 12 and 40 the larger
    // is refused and 12 serves.
    auto it = texts_.lower_bound({text, rgba, size});
    // The first kept above the size asked for, then the last below it.
    if (it != texts_.end() && std::get<0>(it->first) == text && std::get<1>(it->first) == rgba &&
        it->second.size <= size * kLargestStandIn) {
        larger = true;
        return &it->second;
    }
    if (it != texts_.begin()) {
        auto below = std::prev(it);
        if (std::get<0>(below->first) == text && std::get<1>(below->first) == rgba) {
            larger = false;
            return &below->second;
        }
    }
    return nullptr;
}

SdlTextCache::Text* SdlTextCache::text(const std::string& text, int size, std::uint32_t rgba, int& drawnW, int& drawnH) {
    if (auto it = texts_.find({text, rgba, size}); it != texts_.end()) {
        drawnW = it->second.w;
        drawnH = it->second.h;
        return &it->second;
    }
    if (standIns_) {
        bool larger = false;
        if (Text* s = standIn(text, size, rgba, larger); s && (larger || renderedThisFrame_ > 0)) {
            if (!larger) ++smallerStandIns_;
            const double k = static_cast<double>(size) / s->size;
            drawnW = static_cast<int>(std::lround(s->w * k));
            drawnH = static_cast<int>(std::lround(s->h * k));
            return s;
        }
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    // Emptied before the new text is added, so the pointer returned below stays valid; map entries
    // do not move on later insertions.
    if (texts_.size() > kMostKept) forgetAll();
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), toSdlColor(rgba), 0);
    if (!s) return nullptr;
    ++renderings_;
    ++renderedThisFrame_;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    drawnW = s->w;
    drawnH = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    return &(texts_[{text, rgba, size}] = Text{t, drawnW, drawnH, size});
}

void SdlTextCache::beginFrame() {
    renderedThisFrame_ = 0;
    smallerStandIns_ = 0;
}

} // namespace engine::sdl
