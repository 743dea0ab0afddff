// The gun catalogue asset: the levels in authored order and an index by level number that is
// built on first use.
#pragma once
#include <map>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/Level.h"

namespace game {

class LevelScriptable {
public:
    LevelScriptable() = default;
    explicit LevelScriptable(std::vector<Level> levels) : _levelList(std::move(levels)) {}

    // A copy of the list, in order: changing it leaves the catalogue as it is.
    std::vector<Level> levels() const { return _levelList; }
    // The index by level number, built first when it is missing or empty.
    const std::map<int, Level>& levelDictionary() const;
    // Rebuilds the index from the list. A number that repeats keeps its first entry; each
    // repeat is logged (when an engine runs) and listed by repeatedLevelNumbers().
    void Init() const;
    // The level with that number, or null. The pointer lives until the index is rebuilt.
    const Level* GetLevel(int lvlNo) const;
    // Numbers found more than once by the last index build.
    const std::vector<int>& repeatedLevelNumbers() const { return _repeated; }

    void fields(engine::FieldVisitor& v) { v.field("_levelList", _levelList); }

private:
    std::vector<Level> _levelList;
    // The index is a cache of the list: building it on first use does not change the catalogue.
    mutable std::map<int, Level> _levelDictionary;
    mutable std::vector<int> _repeated;
};

} // namespace game
