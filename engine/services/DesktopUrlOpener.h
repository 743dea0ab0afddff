// Opens web pages and store links with the desktop's opener program (xdg-open), started
// directly with the URL as its one argument: no shell ever sees the URL.
#pragma once
#include "engine/services/Services.h"

#include <string>

namespace engine {

class DesktopUrlOpener final : public UrlOpener {
public:
    // log receives the refusals and failures and may be null; opener is looked up in PATH
    // unless it holds a slash.
    explicit DesktopUrlOpener(DebugLog* log, std::string opener = "xdg-open");

    // Returns once the opener has been started (it is not waited for and leaves no zombie);
    // false, with a log line naming the URL, when the URL is refused or the opener cannot be
    // started.
    bool open(std::string_view url) override;

private:
    void report(const std::string& line) const;

    DebugLog* log_;
    std::string opener_;
};

} // namespace engine
