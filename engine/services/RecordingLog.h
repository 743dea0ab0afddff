// A debug log for tests: keeps every line in order, and apart the ones written as debug lines.
#pragma once
#include "engine/services/Services.h"

#include <string>
#include <vector>

namespace engine {

class RecordingLog final : public DebugLog {
public:
    void log(std::string_view line) override { lines_.emplace_back(line); }
    void debug(std::string_view line) override {
        lines_.emplace_back(line);
        debugLines_.emplace_back(line);
    }

    const std::vector<std::string>& lines() const { return lines_; }
    // Those of lines() that came as debug lines.
    const std::vector<std::string>& debugLines() const { return debugLines_; }
    void clear() {
        lines_.clear();
        debugLines_.clear();
    }

private:
    std::vector<std::string> lines_;
    std::vector<std::string> debugLines_;
};

} // namespace engine
