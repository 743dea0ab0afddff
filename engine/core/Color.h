// Colours as content writes them: "#rrggbb" or "#rrggbbaa", read into 0xRRGGBBAA once, when
// given, so that what draws every frame reads a number.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The colour a text names, or nothing when it is not "#rrggbb" or "#rrggbbaa".
std::optional<std::uint32_t> readColor(std::string_view text);

// The same, with anything else as opaque magenta, so a bad colour shows.
inline std::uint32_t parseColor(std::string_view text) { return readColor(text).value_or(0xff00ffffu); }

// A colour field: the text as written (what print shows) and the number it reads as. Readers
// of content and a script's set refuse a text that names no colour; one given in code that
// does not read shows as opaque magenta.
class Color {
public:
    explicit Color(std::string text) : text_(std::move(text)), rgba_(parseColor(text_)) {}

    const std::string& text() const { return text_; }
    std::uint32_t rgba() const { return rgba_; }

    // The words with which a text that names no colour is refused.
    static constexpr std::string_view kExpected = "expected \"#rrggbb\" or \"#rrggbbaa\"";

private:
    std::string text_;
    std::uint32_t rgba_;
};

} // namespace engine
