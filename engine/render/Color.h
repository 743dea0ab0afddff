// Colours as content writes them: "#rrggbb" or "#rrggbbaa", read into 0xRRGGBBAA.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FieldVisitor;

// The colour a text names, or nothing when it is not "#rrggbb" or "#rrggbbaa".
std::optional<std::uint32_t> readColor(std::string_view text);

// The same, with anything else as opaque magenta, so a bad colour shows.
inline std::uint32_t parseColor(std::string_view text) { return readColor(text).value_or(0xff00ffffu); }

// A colour field of content: visits the text, keeps its number in `rgba`, and has readers of
// content refuse a text that names no colour.
void colorField(FieldVisitor& v, std::string_view name, std::string& text, std::uint32_t& rgba);

} // namespace engine
