#include "app/runner/StoredPreference.h"

#include <bit>
#include <cstdint>

namespace app {

std::optional<engine::PreferenceValue> storedPreference(const engine::PreferenceStore& store, std::string_view key) {
    if (!store.hasKey(key)) return std::nullopt;
    std::int32_t i = store.getInt(key, 0);
    if (i == store.getInt(key, 1)) return engine::PreferenceValue{i};
    // A float that is not finite reads as the default, so as absent here too.
    float f = store.getFloat(key, 0.0f);
    if (std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(store.getFloat(key, 1.0f)))
        return engine::PreferenceValue{f};
    std::string s = store.getString(key, "");
    if (s == store.getString(key, "-")) return engine::PreferenceValue{std::move(s)};
    return std::nullopt;
}

} // namespace app
