#include "app/Backend.h"

#include "app/runner/Runner.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace app {

namespace {
std::filesystem::path modulePath() {
    if (const char* env = std::getenv("SLIDELOCK_BACKEND"); env && *env) return env;
    char self[4096];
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
#ifdef __EMSCRIPTEN__
    // A page has the backend linked in and no modules to load: its dlopen aborts the program.
    failure = "the web build loads no SDL backend module";
    error = failure;
    return nullptr;
#endif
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

namespace {

// The first load may come from the game's thread (a press on a part's picture) and a
// screenshot writer's at once.
std::mutex& loadMutex() {
    static std::mutex m;
    return m;
}

class LazyFrameCapture final : public engine::FrameCapture {
public:
    bool render(const engine::DrawList& list, int w, int h, engine::RgbPicture& out, std::string& error) override {
        engine::FrameCapture* c = load(error);
        return c && c->render(list, w, h, out, error);
    }
    bool encode(Encoding e, const engine::RgbPicture& p, std::vector<std::uint8_t>& out, std::string& error) override {
        engine::FrameCapture* c = load(error);
        return c && c->encode(e, p, out, error);
    }
    void dropTarget() override {
        std::string error;
        if (engine::FrameCapture* c = load(error)) c->dropTarget();
    }

private:
    // Encoding runs on writer threads, so the first load is guarded.
    engine::FrameCapture* load(std::string& error) {
        std::lock_guard lock(loadMutex());
        const engine::sdl::BackendEntry* b = loadBackend(error);
        return b ? b->frameCapture() : nullptr;
    }
};

} // namespace

engine::FrameCapture& backendFrameCapture() {
    static LazyFrameCapture capture;
    return capture;
}

namespace {

// Loads the backend at the first press on a part shaped by its art, so a run that presses none
// stays without SDL. Without the backend the parts stand for the boxes of their pictures.
class LazyArtMasks final : public engine::ArtRasteriser {
public:
    std::shared_ptr<const engine::AlphaMask> alphaMask(const std::string& file, int width, int height) override {
        std::string error;
        const engine::sdl::BackendEntry* b = nullptr;
        {
            std::lock_guard lock(loadMutex());
            b = loadBackend(error);
        }
        engine::ArtRasteriser* masks = b ? b->artMasks() : nullptr;
        return masks ? masks->alphaMask(file, width, height) : nullptr;
    }
};

} // namespace

engine::ArtRasteriser& backendArtMasks() {
    static LazyArtMasks masks;
    return masks;
}

void useBackend(RunnerOptions& options) {
    if (!options.findScreenshot)
        options.findScreenshot = [](std::string& error) -> ScreenshotWriter {
            const engine::sdl::BackendEntry* backend = loadBackend(error);
            return backend ? ScreenshotWriter(backend->saveScreenshot) : ScreenshotWriter();
        };
    if (!options.art) options.art = &backendArtMasks();
    if (!options.capture) options.capture = &backendFrameCapture();
}

} // namespace app
