// The runner's debug log: one plain line per entry on the stream the runner reports on, so a
// test that runs the runner in its own process sees the game's log lines with its messages.
#pragma once
#include <ostream>

#include "engine/services/Services.h"

namespace app {

class StreamLog final : public engine::DebugLog {
public:
    // The stream must outlive the log.
    explicit StreamLog(std::ostream& out) : out_(out) {}
    void log(std::string_view line) override { out_ << line << '\n'; }

private:
    std::ostream& out_;
};

} // namespace app
