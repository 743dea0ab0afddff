#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/backend/sdl/SdlFrame.h"
#include "engine/backend/sdl/SdlLibraryNoise.h"
#include "engine/loop/Engine.h"
#include "engine/services/Services.h"

namespace engine::sdl {

namespace {

// Input that the game should see at once rather than at the next frame's time: a press, a
// key, a touch, a window change or closing. Pointer motion waits for the frame.
bool urgentInputWaiting() {
    SDL_PumpEvents();
    const std::pair<Uint32, Uint32> ranges[] = {{SDL_QUIT, SDL_WINDOWEVENT},
                                                {SDL_KEYDOWN, SDL_KEYUP},
                                                {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                                                {SDL_FINGERDOWN, SDL_FINGERUP}};
    for (auto [first, last] : ranges)
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, first, last) > 0) return true;
    return false;
}

// Sleeps until `deadline` (a performance counter value) or until urgent input arrives. With
// nothing waiting the thread blocks in the event system and costs nothing; once other events
// are waiting it looks again every millisecond.
void waitForFrameOrInput(Uint64 deadline) {
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000;
    while (true) {
        Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline || urgentInputWaiting()) return;
        int ms = std::max(1, static_cast<int>(static_cast<double>(deadline - now) / perMs));
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) SDL_Delay(1);
        else SDL_WaitEventTimeout(nullptr, ms);
    }
}

// The OpenGL driver's own name for what draws ("llvmpipe (LLVM 15.0.6, 256 bits)"), or empty
// when the renderer is not OpenGL or cannot say.
std::string glRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool drawnInSoftware(const std::string& glName) {
    std::string n = glName;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "software"})
        if (n.find(software) != std::string::npos) return true;
    return false;
}

// Whether the machine shows a graphics device at all. Without one, any GPU renderer would be
// Mesa drawing in software, and trying it costs some 100 MiB and a tenth of a second to find
// that out. Elsewhere than Linux the renderer is tried.
bool graphicsDeviceMissing() {
#ifdef __linux__
    std::error_code ec;
    if (std::filesystem::exists("/dev/dri", ec)) return false;
    for (const auto& f : std::filesystem::directory_iterator("/dev", ec))
        if (f.path().filename().string().rfind("nvidia", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

// The accelerated renderer when the machine has a hardware one and it is wanted, else the
// software one; says which on the log, and why.
SDL_Renderer* chooseRenderer(SDL_Window* window, bool accelerated, Engine& engine, bool& vsync) {
    vsync = false;
    // The software renderer draws into the window's own framebuffer, which SDL would otherwise
    // show through a GPU renderer where it can make one.
    auto software = [window] {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    if (accelerated && graphicsDeviceMissing()) {
        engine.logLine("slidelock: drawing in software: the machine has no graphics device (no /dev/dri)");
        return software();
    }
    if (accelerated) {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            std::string gl = glRendererName(r);
            if (!drawnInSoftware(gl)) {
                vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                engine.logLine(std::string("slidelock: drawing with the accelerated renderer (") + info.name +
                               (gl.empty() ? "" : ", " + gl) + (vsync ? ", vsync" : "") + ")");
                return r;
            }
            SDL_DestroyRenderer(r);
            engine.logLine("slidelock: drawing in software: the only GPU renderer is itself drawn in software (" + gl + ")");
        } else {
            engine.logLine(std::string("slidelock: drawing in software: no hardware renderer (") + SDL_GetError() + ")");
        }
    } else {
        engine.logLine("slidelock: drawing in software, as asked (--software)");
    }
    return software();
}

// SDL's video drivers that show nothing: when the displays announced do not answer, SDL falls
// back to one of them by itself, and the game would play unseen.
bool showsNoWindow(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// "DISPLAY=:1 and WAYLAND_DISPLAY=wayland-0": the displays the environment announces.
std::string announcedDisplays() {
    std::string text;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = SDL_getenv(name); v && *v) text += (text.empty() ? "" : " and ") + std::string(name) + "=" + v;
    return text.empty() ? "no display is set" : text;
}

// Frames a second: the display's refresh rate, or 60 when it gives none.
int refreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return std::clamp(mode.refresh_rate, 24, 500);
}

// Half a second at rest, and the loop slows to a quarter of the display's rate: something that
// starts to move by itself then shows at the latest a few display frames late, while a press or
// a key still starts a frame at once.
constexpr int kRestingFramesBeforeSlowing = 30;
constexpr Uint64 kRestingSlowdown = 4;

} // namespace

bool startVideo(std::string& message) {
    quietLibraryMessages();
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        message = std::string("slidelock: cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // A driver that shows no window is taken only when the player asks for it by name.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!(asked && *asked) && showsNoWindow(SDL_GetCurrentVideoDriver())) {
        message = "slidelock: no display can be opened (" + announcedDisplays() +
                  ", but none answers); start the game on a running desktop, or name a video driver in SDL_VIDEODRIVER";
        SDL_Quit();
        return false;
    }
    return true;
}

int runWindow(Engine& engine, const WindowOptions& o) {
    if (std::string message; !startVideo(message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        SDL_Quit();
        return 1;
    }
    // A gamepad is optional: without the subsystem there is no accelerometer and no rumble.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window) {
        std::fprintf(stderr, "slidelock: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    bool vsync = false;
    SDL_Renderer* sdlRenderer = chooseRenderer(window, o.accelerated, engine, vsync);
    if (!sdlRenderer) {
        std::fprintf(stderr, "slidelock: no renderer for the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    {
        Uint64 frameTicks = SDL_GetPerformanceFrequency() / static_cast<Uint64>(refreshRate(window));
        bool running = true;
        SdlFrame::Loop loop;
        loop.gamepadAcceleration = true;
        loop.onEvent = [&](const SDL_Event& e) {
            if (e.type == SDL_QUIT) running = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                frameTicks = SDL_GetPerformanceFrequency() / static_cast<Uint64>(refreshRate(window));
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
        };
        SdlFrame frame(engine, window, sdlRenderer, o, std::move(loop));
        int restingFrames = 0; // frames in a row that showed nothing new and had no input
        for (int n = 0; running && (o.maxFrames < 0 || n < o.maxFrames); ++n) {
            const SdlFrame::Result done = frame.step();
            if (engine.services().app->quitRequested()) running = false;
            restingFrames = done.presented || done.inputChanged ? 0 : restingFrames + 1;
            // A present with vsync has waited for the display; otherwise hold to the display's
            // rate, but let a press or a key start the next frame as soon as it comes. A scene
            // left at rest runs its frames at a quarter of the rate until anything shows a change.
            Uint64 wait = restingFrames >= kRestingFramesBeforeSlowing ? frameTicks * kRestingSlowdown : frameTicks;
            if (!(done.presented && vsync)) waitForFrameOrInput(done.startedAt + wait);
        }
    }
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace engine::sdl
