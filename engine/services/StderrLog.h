// The desktop debug log: one plain line per entry on the standard error stream, so it stays
// apart from anything a tool prints on standard output.
#pragma once
#include "engine/services/Services.h"

namespace engine {

class StderrLog final : public DebugLog {
public:
    void log(std::string_view line) override;
};

} // namespace engine
