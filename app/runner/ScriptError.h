// A bad runner script: the message names the script, the line and what was expected there
// ("demo.script:12: frames: expected a whole number of frames, got `ten`").
#pragma once
#include <stdexcept>
#include <string>

namespace app {

class ScriptError : public std::runtime_error {
public:
    // line 0 stands for the script as a whole (a file that cannot be read).
    ScriptError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message),
          line_(line) {}

    int line() const { return line_; }

private:
    int line_;
};

} // namespace app
