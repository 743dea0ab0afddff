// The entry points of the SDL backend as the program loads it at run time: the module
// slidelock-sdl.so beside the program exports slidelock_sdl_backend(). Loading it only when a
// window, a screenshot or sound is wanted keeps SDL and its seventy libraries out of headless runs.
#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Engine;
class AudioDevice;
class FrameCapture;
class ArtRasteriser;
} // namespace engine

namespace engine::sdl {

struct WindowOptions;

struct BackendEntry {
    bool (*saveScreenshot)(Engine& engine, const std::string& file, std::string& error);
    int (*runWindow)(Engine& engine, const WindowOptions& options);
    // The video system on a driver that shows a window, before anything else is set up for one;
    // false with a one-line message when no display can be opened.
    bool (*startVideo)(std::string& message);
    // Null when there is no sound device; release with closeAudio.
    AudioDevice* (*openAudio)();
    void (*closeAudio)(AudioDevice* device);
    // False when no game controller that can rumble is connected.
    bool (*rumbleGamepad)(std::int64_t ms);
    // Off-screen frames and encoding for the screen recorder; lives as long as the module.
    FrameCapture* (*frameCapture)();
    // The pictures of the parts for the colliders shaped by art; lives as long as the module.
    ArtRasteriser* (*artMasks)();
};

} // namespace engine::sdl

extern "C" const engine::sdl::BackendEntry* slidelock_sdl_backend();
