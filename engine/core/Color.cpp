/*
 * Packs hex colour text into one number by shifting in four bits per digit, giving up at the first
 * character that is no digit.
 */
#include "engine/core/Color.h"

namespace engine {

std::optional<std::uint32_t> readColor(std::string_view s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        int h = hex(s[i]);
        if (h < 0) return std::nullopt;
        v = (v << 4) | static_cast<std::uint32_t>(h);
    }
    // "#102030" reads as 0x102030 and gains opaque alpha: 0x102030ff.
    return s.size() == 7 ? (v << 8) | 0xff : v;
}

} // namespace engine
