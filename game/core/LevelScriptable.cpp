/*
 * Answers level lookups from a map built out of the list on first need; an empty map counts as not
 * built.
 */
#include "game/core/LevelScriptable.h"

#include <string>

#include "engine/loop/Engine.h"

namespace game {

const std::map<int, Level>& LevelScriptable::levelDictionary() const {
    if (_levelDictionary.empty()) Init();
    return _levelDictionary;
}

void LevelScriptable::Init() const {
    std::map<int, Level> index;
    _repeated.clear();
    for (const Level& level : _levelList) {
        // emplace leaves an existing key alone, so numbers 3, 5, 3 index the first 3 and put one 3
        // in _repeated.
        if (index.emplace(level.lvlNo(), level).second) continue;
        _repeated.push_back(level.lvlNo());
        if (engine::Engine* e = engine::Engine::currentOrNull())
            e->logLine("level number " + std::to_string(level.lvlNo()) +
                       " appears more than once in the catalogue; keeping the first");
    }
    _levelDictionary = std::move(index);
}

const Level* LevelScriptable::GetLevel(int lvlNo) const {
    const auto& index = levelDictionary();
    auto it = index.find(lvlNo);
    return it == index.end() ? nullptr : &it->second;
}

} // namespace game
