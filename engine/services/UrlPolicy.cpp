/*
 * Decides by its scheme alone whether a link may be opened, and builds the log line for one that
 * may not. Both paths share one test for control characters: a link holding one is refused, and
 * its log line shows the byte escaped.
 */
#include "engine/services/UrlPolicy.h"

#include <array>

namespace engine {

namespace {

// Unsigned, because bytes from 0x80 up would be negative in a signed char and count as below 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

} // namespace

bool isOpenableUrl(std::string_view url) {
    for (char c : url)
        if (isControl(static_cast<unsigned char>(c))) return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 == url.size()) return false;
    const std::string_view scheme = url.substr(0, colon);
    constexpr std::array<std::string_view, 3> allowed{"http", "https", "market"};
    for (std::string_view s : allowed)
        if (equalsIgnoringCase(scheme, s)) return true;
    return false;
}

std::string printableUrl(std::string_view url) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(url.size());
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal \x0a in the URL comes out as \x5cx0a,
        // distinct from a real newline.
        if (isControl(u) || c == '\\') {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string refusedUrlLine(std::string_view url) {
    return "refused to open URL \"" + printableUrl(url) + "\": only http, https and market links are opened";
}

} // namespace engine
