// A URL opener for tests: keeps the URLs it accepted, refusing the same ones as the desktop
// opener.
#pragma once
#include "engine/services/Services.h"

#include <string>
#include <vector>

namespace engine {

class RecordingUrlOpener final : public UrlOpener {
public:
    // log receives the refusals and may be null.
    explicit RecordingUrlOpener(DebugLog* log = nullptr) : log_(log) {}

    bool open(std::string_view url) override;

    const std::vector<std::string>& opened() const { return opened_; }

private:
    DebugLog* log_;
    std::vector<std::string> opened_;
};

} // namespace engine
