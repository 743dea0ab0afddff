// Colours as content writes them: "#rrggbb" or "#rrggbbaa", read into 0xRRGGBBAA.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The colour a text names, or nothing when it is not "#rrggbb" or "#rrggbbaa".
std::optional<std::uint32_t> readColor(std::string_view text);

// The same, with anything else as opaque magenta, so a bad colour shows.
inline std::uint32_t parseColor(std::string_view text) { return readColor(text).value_or(0xff00ffffu); }

} // namespace engine
