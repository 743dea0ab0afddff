// Finds and loads the SDL backend module beside the program (or at $SLIDELOCK_BACKEND) the first
// time a window, a screenshot or sound is wanted.
#pragma once
#include <string>

#include "engine/backend/sdl/SdlBackend.h"

namespace app {

// The backend, or null with `error` saying which file could not be loaded and why.
const engine::sdl::BackendEntry* loadBackend(std::string& error);

} // namespace app
