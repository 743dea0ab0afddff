// Which links the game may hand to the desktop: web pages and store links only, so a bad
// setting cannot make the game open files or run scripts.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// True for an http, https or market URL (scheme compared without regard to case) with
// something after the colon and no control characters anywhere.
bool isOpenableUrl(std::string_view url);

// The log line for a URL that isOpenableUrl refused; control characters are shown escaped so
// the line stays one line.
std::string refusedUrlLine(std::string_view url);

// The URL with control characters and backslashes written as \xNN, fit for a log line.
std::string printableUrl(std::string_view url);

} // namespace engine
