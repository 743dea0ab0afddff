/*
 * Loads the SDL module on the first call and gives out the entry that its exported function
 * returns. The outcome is kept for the whole process: a loaded entry is handed out again, and a
 * failed load is answered with its stored message, without another try. The handle is left open,
 * since the entry comes from the module's own code.
 */
#include "app/runner/Backend.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace app {

namespace {
std::filesystem::path modulePath() {
    if (const char* env = std::getenv("SLIDELOCK_BACKEND"); env && *env) return env;
    char self[4096];
    // readlink writes no terminator, so one byte is kept back for it.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "slidelock-sdl.so";
    self[n] = '\0';
    return std::filesystem::path(self).parent_path() / "slidelock-sdl.so";
}
} // namespace

const engine::sdl::BackendEntry* loadBackend(std::string& error) {
    static const engine::sdl::BackendEntry* entry = nullptr;
    static std::string failure;
    if (entry) return entry;
    if (!failure.empty()) {
        error = failure;
        return nullptr;
    }
    std::filesystem::path path = modulePath();
    // RTLD_GLOBAL is not needed: the module takes the engine from the program, not the other way.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        failure = "cannot load the SDL backend " + path.string() + ": " + (why ? why : "unknown error");
        error = failure;
        return nullptr;
    }
    using EntryFn = const engine::sdl::BackendEntry* (*)();
    auto fn = reinterpret_cast<EntryFn>(::dlsym(handle, "slidelock_sdl_backend"));
    if (!fn) {
        failure = "the SDL backend " + path.string() + " has no entry point slidelock_sdl_backend";
        error = failure;
        return nullptr;
    }
    entry = fn();
    return entry;
}

} // namespace app
