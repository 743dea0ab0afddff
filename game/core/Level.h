// One gun of the catalogue: its level number (the catalogue's key), its minimum bullet count
// and the name of its scene.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/FieldVisitor.h"

namespace game {

class Level {
public:
    Level() = default;
    Level(int lvlNo, int minBullets, std::string sceneName)
        : _lvlNo(lvlNo), _minBullets(minBullets), _sceneName(std::move(sceneName)) {}

    int lvlNo() const { return _lvlNo; }
    int minBullets() const { return _minBullets; }
    const std::string& sceneName() const { return _sceneName; }

    // Levels are the same level when their numbers are, whatever else they hold.
    bool operator==(const Level& other) const { return _lvlNo == other._lvlNo; }
    // lvlNo + 100, wrapping around in 32 bits like the number itself.
    int hashCode() const { return static_cast<int>(static_cast<unsigned>(_lvlNo) + 100u); }

    void fields(engine::FieldVisitor& v) {
        v.field("_lvlNo", _lvlNo);
        v.field("_minBullets", _minBullets);
        v.field("_sceneName", _sceneName);
    }

private:
    int _lvlNo = 0;
    int _minBullets = 30;
    std::string _sceneName;
};

} // namespace game

template <>
struct std::hash<game::Level> {
    std::size_t operator()(const game::Level& l) const noexcept { return static_cast<std::size_t>(l.hashCode()); }
};
