#include "app/runner/TraceWriter.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Most of the engine's numbers are floats widened to double: write them as the float's shortest
// text (0.1, not 0.10000000149011612).
nlohmann::ordered_json number(double v) {
    if (!std::isfinite(v)) return nullptr; // JSON has no NaN or infinity
    auto f = static_cast<float>(v);
    if (static_cast<double>(f) == v) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
        if (ec == std::errc()) {
            double shortest = 0;
            std::from_chars(buf, end, shortest);
            return shortest;
        }
    }
    return v;
}

} // namespace

std::string TraceWriter::line(const engine::TraceEvent& event) {
    nlohmann::ordered_json j;
    j["f"] = event.frame;
    j["ev"] = event.ev;
    for (auto& field : event.fields) {
        // A named pair, not a structured binding: clang 14 cannot capture bindings in a lambda.
        const auto& key = field.first;
        if (key == "f" || key == "ev") continue; // the two the reader relies on stay unambiguous
        std::visit(
            [&j, &key](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, double>) j[key] = number(v);
                else j[key] = v;
            },
            field.second);
    }
    // Texts from content need not be valid UTF-8; a bad byte must not end the run.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TraceWriter::record(const engine::TraceEvent& event) {
    out_ << line(event) << '\n';
    ++written_;
}

} // namespace app
