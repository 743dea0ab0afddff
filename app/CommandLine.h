// The program's command line: `slidelock [play] [window options]` (the game in a window),
// `slidelock run SCRIPT [--trace FILE|-] [--data-dir DIR] [--content DIR]`, `slidelock sound
// SCENE CLIP OUT.wav` (or `--list`), `slidelock --help` and `slidelock --version`.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace app {

// args are the arguments after the program's name. `out` receives what `print` shows and the
// trace with --trace -; `err` messages. Returns the exit code: 0 the script ran to its end,
// 1 an expect failed or the game raised an error (or the window cannot be opened), 2 a bad
// command line, script or content.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What --help prints: the commands, the window's options and the in-game controls, with the
// keys `keys` holds (none: the default keys).
std::string usageText(const engine::PreferenceStore* keys = nullptr);
std::string versionText();

} // namespace app
