// The game in a window on the desktop services: the player's store in the data folder, the
// system's URL opener, sound when there is a device, and the keyboard's stand-ins for the HUD.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

struct WindowedOptions {
    std::optional<std::string> dataDir;
    bool offline = false; // no network reachability, whatever the machine has
    bool software = false; // draw in software even where the machine has a hardware renderer
    bool debugLines = false; // the behaviours' lines for their developer on stderr too
    // A window of this size in pixels; none: full screen on the desktop.
    std::optional<int> width, height;
    std::optional<std::string> scene; // start in this scene of the build list (by name)
    int maxFrames = -1; // stop after this many frames (for measurements); -1 plays until closed
};

// Exit codes of playWindowed besides 0 (closed, or the game quit).
inline constexpr int kCannotPlay = 1; // no display, no window, or an unusable data folder or content
inline constexpr int kUnknownScene = 2; // --scene names no scene of the build list

// The message on err names the path or the reason.
int playWindowed(const WindowedOptions& options, std::ostream& err);

// True when a display to open a window on is announced (DISPLAY or WAYLAND_DISPLAY), or a
// video driver is asked for by name (SDL_VIDEODRIVER, as tests and measurements do).
bool displayAvailable();

// The one sentence said when there is no display.
std::string noDisplayMessage();

} // namespace app
