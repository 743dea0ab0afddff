// Where diagnostic lines go: every layer may log, so the interface sits at the bottom and the
// services bundle carries the implementation the program chose.
#pragma once
#include <string_view>

namespace engine {

// Plain diagnostic lines.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void log(std::string_view line) = 0;
    // A line a behaviour writes to follow its own working ("half" as a selector turns): kept
    // with the others unless the log chooses to leave such lines out, as the player's does.
    virtual void debug(std::string_view line) { log(line); }
};

} // namespace engine
