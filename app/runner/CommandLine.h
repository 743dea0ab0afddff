// The program's command line: `slidelock run SCRIPT [--trace FILE|-] [--data-dir DIR]
// [--content DIR]`, `slidelock play`, `slidelock sound SCENE CLIP OUT.wav` (or `--list`),
// `slidelock --help`, and no arguments: the window when there is a display, otherwise the demo.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

// args are the arguments after the program's name. `out` receives what `print` shows and the
// trace with --trace -; `err` messages. Returns the exit code: 0 the script ran to its end,
// 1 an expect failed or the game raised an error, 2 a bad command line, script or content.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string usageText();

} // namespace app
