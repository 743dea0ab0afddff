#include "engine/backend/sdl/SdlLibraryNoise.h"

#include <cstdarg>
#include <mutex>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace engine::sdl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

// The handlers' shapes as the libraries call them.
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}
void dropWaylandLine(const char*, va_list) {}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaHandler = int (*)(AlsaHandler);
using WaylandHandler = void (*)(const char*, va_list);
using SetWaylandHandler = void (*)(WaylandHandler);

// The library stays loaded for the rest of the run, so the handler it keeps stays in force
// whenever SDL opens and closes it.
void* library(const char* name) { return ::dlopen(name, RTLD_LAZY | RTLD_LOCAL); }

} // namespace

void quietLibraryMessages() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (void* alsa = library("libasound.so.2"))
            if (auto set = reinterpret_cast<SetAlsaHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&dropAlsaLine);
        if (void* wayland = library("libwayland-client.so.0"))
            if (auto set = reinterpret_cast<SetWaylandHandler>(::dlsym(wayland, "wl_log_set_handler_client")))
                set(&dropWaylandLine);
    });
}

#else

void quietLibraryMessages() {}

#endif

} // namespace engine::sdl
