// A debug log for tests: keeps every line in order.
#pragma once
#include "engine/services/Services.h"

#include <string>
#include <vector>

namespace engine {

class RecordingLog final : public DebugLog {
public:
    void log(std::string_view line) override { lines_.emplace_back(line); }

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

} // namespace engine
