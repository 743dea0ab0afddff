// Finds and loads the SDL backend module beside the program (or at $SLIDELOCK_BACKEND) the first
// time a window, a screenshot or sound is wanted.
#pragma once
#include <string>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/render/ArtMask.h"
#include "engine/render/FrameCapture.h"

namespace app {
struct RunnerOptions;
}

namespace app {

// The backend, or null with `error` saying which file could not be loaded and why.
const engine::sdl::BackendEntry* loadBackend(std::string& error);

// The backend's off-screen frames, loading it at the first capture; when it cannot be loaded,
// each call fails saying why.
engine::FrameCapture& backendFrameCapture();

// The backend's art rasteriser, loading it at the first picture asked for; when it cannot be
// loaded, every picture is unknown (null).
engine::ArtRasteriser& backendArtMasks();

// Gives a headless run what it leaves to the program: screenshots, the screen recorder's frames
// and the parts' pictures, each from the backend loaded when first wanted. What `options`
// already has set stays.
void useBackend(RunnerOptions& options);

} // namespace app
