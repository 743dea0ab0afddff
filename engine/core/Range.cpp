#include "engine/core/Range.h"

#include <charconv>

namespace engine {

namespace {

// The shortest plain decimal that reads back as the same float, as a script writes it.
std::string number(float v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

} // namespace

std::string Range::expected(std::string_view noun) const {
    std::string out = "expected ";
    if (orZero_) out += "0 or ";
    out += noun;
    if (max_ == FLT_MAX) out += (aboveMin_ ? " above " : " from ") + number(min_);
    else if (min_ == -FLT_MAX) out += " up to " + number(max_);
    else if (aboveMin_) out += " above " + number(min_) + ", up to " + number(max_);
    else out += " from " + number(min_) + " to " + number(max_);
    if (!unit_.empty()) {
        out += ' ';
        out += unit_;
    }
    return out;
}

} // namespace engine
