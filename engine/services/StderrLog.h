// The desktop debug log: one plain line per entry on the standard error stream, so it stays
// apart from anything a tool prints on standard output. The behaviours' own lines for their
// developer are left out unless asked for.
#pragma once
#include "engine/services/Services.h"

namespace engine {

class StderrLog final : public DebugLog {
public:
    explicit StderrLog(bool debugLines = false) : debugLines_(debugLines) {}
    void log(std::string_view line) override;
    void debug(std::string_view line) override {
        if (debugLines_) log(line);
    }

private:
    bool debugLines_;
};

} // namespace engine
