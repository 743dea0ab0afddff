/*
 * Compares a field's value with an expected word by the field's kind: numbers and vectors are
 * parsed from text on both sides, everything else goes through printable. Text that does not parse
 * as a number makes the match false instead of raising an error.
 */
#include "app/runner/ValueMatch.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace app {

namespace {

using Kind = engine::FieldAccess::Kind;

// from_chars accepts no leading plus, so one is dropped first. The whole text must be used up:
// "+3" gives 3, while "3x", " 3" and an empty text give nothing.
std::optional<double> number(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// A run of separators counts as one, so "1, 2" and "1 2" both give {1, 2}. Empty text gives an
// empty list, but a single bad piece fails the whole text.
std::optional<std::vector<double>> numbers(std::string_view s) {
    std::vector<double> out;
    std::size_t i = 0;
    auto sep = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    while (i < s.size()) {
        while (i < s.size() && sep(s[i])) ++i;
        if (i == s.size()) break;
        std::size_t j = i;
        while (j < s.size() && !sep(s[j])) ++j;
        auto v = number(s.substr(i, j - i));
        if (!v) return std::nullopt;
        out.push_back(*v);
        i = j;
    }
    return out;
}

bool floatsMatch(double actual, double expected) {
    // NaN compares unequal even to itself, so a pair of them has to be matched here.
    if (std::isnan(actual) || std::isnan(expected)) return std::isnan(actual) && std::isnan(expected);
    if (actual == expected) return true; // also equal infinities
    // The float comparison serves large values, whose neighbouring floats lie further apart than
    // 1e-4: 16777217 matches an actual 16777216 because both round to the same float.
    return std::fabs(actual - expected) <= 1e-4 || static_cast<float>(actual) == static_cast<float>(expected);
}

} // namespace

std::string printable(const engine::FieldAccess::Value& value) {
    std::string out;
    out.reserve(value.text.size());
    for (char c : value.text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

bool valueMatches(const engine::FieldAccess::Value& actual, std::string_view expected) {
    switch (actual.kind) {
    case Kind::Int: {
        auto a = number(actual.text), e = number(expected);
        return a && e && *a == *e;
    }
    case Kind::Float: {
        auto a = number(actual.text), e = number(expected);
        return a && e && floatsMatch(*a, *e);
    }
    case Kind::Vector: {
        auto a = numbers(actual.text), e = numbers(expected);
        if (!a || !e || a->size() != e->size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i)
            if (!floatsMatch((*a)[i], (*e)[i])) return false;
        return true;
    }
    case Kind::Bool:
    case Kind::Text:
    // A text with a line break matches only when the script spells the break as a backslash and an
    // n.
    case Kind::Reference: return printable(actual) == expected;
    }
    return false;
}

} // namespace app
