// The game in a window on the desktop services: the player's store in the data folder, the
// system's URL opener, sound when there is a device. The number keys 0-9 load the scene of
// that build index.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct WindowedOptions {
    std::optional<std::string> dataDir;
    bool offline = false; // no network reachability, whatever the machine has
    bool gpu = false; // draw with the GPU renderer instead of in software
    int maxFrames = -1; // stop after this many frames (for checks); -1 plays until closed
};

// Returns 0 when the window was closed or the game quit; 1 when the data folder, the content
// or the window cannot be used (the message on err names the path or the reason).
int playWindowed(const WindowedOptions& options, std::ostream& err);

// True when a display to open a window on is announced (DISPLAY or WAYLAND_DISPLAY).
bool displayAvailable();

} // namespace app
