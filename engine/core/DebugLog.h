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
};

} // namespace engine
