/*
 * Draws a list of items into an ARGB8888 surface through a software renderer, copies the result
 * out as packed RGB rows, bottom row first, and turns such a picture into PNG or JPEG bytes. The
 * surface, its renderer and the drawing caches are kept between renders and replaced when the size
 * changes; a mutex guards them in render and dropTarget. Encoding uses its arguments and a
 * temporary surface, so it takes no lock. A screenshot chains render, encode and write, stopping
 * at the first failure.
 */
#include "engine/backend/sdl/SdlFrameCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/backend/sdl/SdlImageEncoding.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/WholeFile.h"
#include "engine/loop/Engine.h"

namespace engine::sdl {

SdlFrameCapture::SdlFrameCapture() = default;

SdlFrameCapture::~SdlFrameCapture() { freeTarget(); }

SdlFrameCapture& SdlFrameCapture::shared() {
    static SdlFrameCapture capture;
    return capture;
}

// Outside the destructor the caller holds mutex_, which is not recursive, so it is not locked
// here. The order matters: renderer_ draws through target_ and target_ draws into surface_, so
// each goes before what it uses.
void SdlFrameCapture::freeTarget() {
    renderer_.reset();
    if (target_) SDL_DestroyRenderer(target_);
    if (surface_) SDL_FreeSurface(surface_);
    target_ = nullptr;
    surface_ = nullptr;
}

void SdlFrameCapture::dropTarget() {
    std::lock_guard lock(mutex_);
    freeTarget();
}

bool SdlFrameCapture::render(const DrawList& list, int w, int h, RgbPicture& out, std::string& error) {
    std::lock_guard lock(mutex_);
    if (w <= 0 || h <= 0) {
        error = "a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels cannot be drawn";
        return false;
    }
    if (!surface_ || surface_->w != w || surface_->h != h) {
        freeTarget();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // When only the renderer fails, freeTarget below also drops the new surface; left in
        // place, it would match the size on the next call and be used with a null target.
        target_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!target_) {
            error = "no off-screen target of " + std::to_string(w) + "x" + std::to_string(h) + " pixels: " + SDL_GetError();
            freeTarget();
            return false;
        }
        renderer_ = std::make_unique<SdlRenderer>(target_, surface_);
        renderer_->setCropsLargePictures(false); // a capture shows the whole picture's own pixels
    }
    try {
        renderer_->draw(list, h);
        // Carries out the drawing commands still queued, so the surface is complete before its
        // pixels are read.
        SDL_RenderPresent(target_);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    // The surface's rows run top first; the picture's bottom first.
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        // Row 0 of a 1080-row surface lands in row 1079 of the picture.
        std::uint8_t* to = out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 3;
        for (int x = 0; x < w; ++x, to += 3) {
            Uint32 p = row[x];
            // Shifting the 32-bit value works on either byte order: 0xff336699 gives 0x33, 0x66,
            // 0x99, and alpha is dropped.
            to[0] = static_cast<std::uint8_t>(p >> 16);
            to[1] = static_cast<std::uint8_t>(p >> 8);
            to[2] = static_cast<std::uint8_t>(p);
        }
    }
    return true;
}

bool SdlFrameCapture::encode(Encoding encoding, const RgbPicture& picture, std::vector<std::uint8_t>& out, std::string& error) {
    const int w = picture.width, h = picture.height;
    // The copy below reads w * h * 3 bytes, so a 2x2 picture must hold exactly 12.
    if (w <= 0 || h <= 0 || picture.pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3) {
        error = "the picture's pixels do not match its size";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) {
        error = std::string("no surface to encode: ") + SDL_GetError();
        return false;
    }
    // Copied row by row because the surface's pitch may be wider than w * 3 bytes; the flip puts
    // the top row first again.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch,
                    picture.pixels.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) * 3,
                    static_cast<std::size_t>(w) * 3);
    out.clear();
    bool ok = encodeSurface(s, encoding, out);
    if (!ok) error = std::string(encoding == Encoding::Png ? "PNG" : "JPEG") + " encoding failed: " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    SdlFrameCapture capture;
    RgbPicture picture;
    std::vector<std::uint8_t> png;
    std::string why;
    if (!capture.render(buildDrawList(engine), engine.screenWidth(), engine.screenHeight(), picture, why) ||
        !capture.encode(FrameCapture::Encoding::Png, picture, png, why)) {
        error = "screenshot " + file + ": " + why;
        return false;
    }
    // SDL_image leaves a failed write to its file unreported (a full disk gives an empty file and
    // success), so the picture was encoded in memory and is written here.
    why = writeWholeFile(file, {std::string_view(reinterpret_cast<const char*>(png.data()), png.size())});
    if (!why.empty()) error = "screenshot " + file + ": cannot be written: " + why;
    return why.empty();
}

} // namespace engine::sdl
