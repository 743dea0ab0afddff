// The runner's trace: each event as one JSON object on a line of its own, its frame number
// "f" and its kind "ev" first, then its fields in the order the game gave them.
#pragma once
#include <ostream>
#include <string>

#include "engine/core/Trace.h"

namespace app {

class TraceWriter final : public engine::TraceSink {
public:
    // The stream must outlive the writer.
    explicit TraceWriter(std::ostream& out) : out_(out) {}

    void record(const engine::TraceEvent& event) override;
    std::size_t eventsWritten() const { return written_; }

    // One line without its line break.
    static std::string line(const engine::TraceEvent& event);

private:
    std::ostream& out_;
    std::size_t written_ = 0;
};

} // namespace app
