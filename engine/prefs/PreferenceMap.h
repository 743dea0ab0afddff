// The in-memory image of a preference store: typed values by key, looked up by string_view
// without building a std::string, shared by the RAM and the SQLite stores.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// The index of each alternative is the "kind" stored on disk, so keep the order.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

class PreferenceMap {
public:
    // Null when the key is absent or holds another type.
    template <class T>
    const T* find(std::string_view key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // The stored value, or the default when the key is absent or holds another type. A float
    // that is not finite (a damaged file, or a write of one) reads as absent: no caller can use it.
    std::int32_t getInt(std::string_view key, std::int32_t def) const {
        const auto* v = find<std::int32_t>(key);
        return v ? *v : def;
    }
    float getFloat(std::string_view key, float def) const {
        const auto* v = find<float>(key);
        return v && std::isfinite(*v) ? *v : def;
    }
    std::string getString(std::string_view key, std::string_view def) const {
        const auto* v = find<std::string>(key);
        return v ? *v : std::string(def);
    }

    void setInt(std::string_view key, std::int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool contains(std::string_view key) const { return values_.find(key) != values_.end(); }
    void erase(std::string_view key);
    void clear() { values_.clear(); }
    std::size_t size() const { return values_.size(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    PreferenceValue& slot(std::string_view key);

    std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>> values_;
};

} // namespace engine
