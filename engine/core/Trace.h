// What the game did, as events for the runner's trace and for tests: scene loads, sounds,
// clips, particles, log lines, preference writes, texts... A sink is optional; with none,
// emitting costs one branch.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<bool, std::int64_t, double, std::string>;

struct TraceEvent {
    std::uint64_t frame = 0;
    std::string ev;
    std::vector<std::pair<std::string, TraceValue>> fields;

    TraceEvent& with(std::string key, TraceValue v) {
        fields.emplace_back(std::move(key), std::move(v));
        return *this;
    }
    const TraceValue* find(std::string_view key) const {
        for (auto& [k, v] : fields)
            if (k == key) return &v;
        return nullptr;
    }
};

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void record(const TraceEvent& event) = 0;
};

// Keeps every event in memory; for tests.
class RecordingTrace final : public TraceSink {
public:
    void record(const TraceEvent& e) override { events.push_back(e); }
    std::vector<const TraceEvent*> all(std::string_view ev) const {
        std::vector<const TraceEvent*> out;
        for (auto& e : events)
            if (e.ev == ev) out.push_back(&e);
        return out;
    }
    std::vector<TraceEvent> events;
};

} // namespace engine
