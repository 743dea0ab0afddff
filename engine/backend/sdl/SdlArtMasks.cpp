/*
 * Turns an SVG file into the alpha of its pixels at one size and remembers the answer, failures
 * included, under file, width and height. A request takes the lock and looks in the map; on a miss
 * the file's text is rewritten to stretch, rasterised from memory and stripped to one byte a
 * pixel. The lock is held throughout, so threads asking for the same picture rasterise it once
 * while the others wait.
 */
#include "engine/backend/sdl/SdlArtMasks.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "engine/backend/sdl/SdlArtCache.h"

namespace engine::sdl {

namespace {

std::shared_ptr<const AlphaMask> rasterise(const std::string& file, int width, int height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::string svg =
        stretchedSvgDocument(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), width, height);
    // The stream reads straight from `svg` without copying it, so the string must stay alive and
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) return nullptr;
    // In ARGB8888 alpha is the top byte of each 32-bit value on either byte order, which the shift
    // by 24 below relies on.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!argb) return nullptr;
    auto mask = std::make_shared<AlphaMask>();
    mask->width = argb->w;
    mask->height = argb->h;
    mask->alpha.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are stepped in bytes;
        // the mask itself is packed: in a 10-wide one, x 3, y 2 is entry 23.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            mask->alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(argb->w) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    mask->findBounds();
    return mask;
}

} // namespace

std::shared_ptr<const AlphaMask> SdlArtMasks::alphaMask(const std::string& file, int width, int height) {
    std::lock_guard lock(mutex_);
    auto key = std::make_tuple(file, width, height);
    if (auto it = masks_.find(key); it != masks_.end()) return it->second;
    // A file that cannot be rasterised is remembered as such, so it is not tried every press.
    return masks_[key] = rasterise(file, width, height);
}

SdlArtMasks& SdlArtMasks::shared() {
    static SdlArtMasks masks;
    return masks;
}

} // namespace engine::sdl
