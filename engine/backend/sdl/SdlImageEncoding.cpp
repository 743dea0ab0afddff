/*
 * Gives SDL_image a write-only stream whose writes land at the end of the caller's vector, so a
 * picture is encoded without a temporary file. The vector's address travels in the stream's data1,
 * because SDL takes plain function pointers and the lambdas can capture nothing.
 */
#include "engine/backend/sdl/SdlImageEncoding.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

bool encodeSurface(SDL_Surface* surface, FrameCapture::Encoding encoding, std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size());
    };
    // Moves nothing and reports the end, the only place where bytes are written.
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<const unsigned char*>(data);
        auto* v = static_cast<std::vector<unsigned char>*>(ctx->hidden.unknown.data1);
        v->insert(v->end(), bytes, bytes + size * count);
        // SDL expects the number of items, not bytes.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    // The 1 makes SDL_image close the stream when done, which frees it through the close callback
    // above.
    return encoding == FrameCapture::Encoding::Png ? IMG_SavePNG_RW(surface, rw, 1) == 0
                                                   : IMG_SaveJPG_RW(surface, rw, 1, kJpegQuality) == 0;
}

} // namespace engine::sdl
