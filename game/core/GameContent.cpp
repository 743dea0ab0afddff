/*
 * Reads the settings, the gun catalogue and the build list's scene names, and rejects content that
 * parses but breaks the game's rules. Each loader fills a record through loadRecordFile, then
 * checks the values and throws a ContentError at the first bad one. loadLevels needs the scene
 * names beforehand, which sceneNamesOf supplies.
 */
#include "game/core/GameContent.h"

#include <algorithm>
#include <string>

#include "engine/content/JsonFile.h"
#include "engine/content/RecordFile.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/ContentError.h"

namespace game {

GameSettings loadGameSettings(const std::filesystem::path& file) {
    GameSettings s;
    engine::loadRecordFile(file, s);
    auto fail = [&](const char* field, const std::string& what) {
        throw engine::ContentError(engine::shownContentPath(file) + ": field " + field + ": " + what);
    };
    const struct {
        const char* name;
        int value;
    } amounts[] = {
        {"_rewardVideoAmount", s.rewardVideoAmount()},
        {"_rewardTimeAmount", s.rewardTimeAmount()},
        {"_rewardTimeInterval", s.rewardTimeInterval()},
        {"_freeBulletsAtStart", s.freeBulletsAtStart()},
        {"_maxBulletsToAllowReward", s.maxBulletsToAllowReward()},
    };
    // Zero passes; only negative values are refused, in the order of the table above.
    for (const auto& a : amounts)
        if (a.value < 0) fail(a.name, "must not be negative, got " + std::to_string(a.value));
    if (s.gameIdOrbiAds().empty()) fail("_gameIdOrbiAds", "the ad service needs a game id; set it in the file");
    return s;
}

LevelScriptable loadLevels(const std::filesystem::path& file, const std::vector<std::string>& scenes) {
    LevelScriptable catalogue;
    engine::loadRecordFile(file, catalogue);
    // A working copy for the checks; the catalogue itself is returned as it was read. An empty
    // list passes.
    std::vector<Level> levels = catalogue.levels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The name must match a build list entry exactly, including case; the message lists the
        // known names to help find a typing error.
        if (std::find(scenes.begin(), scenes.end(), levels[i].sceneName()) == scenes.end()) {
            std::string names;
            for (const std::string& n : scenes) names += (names.empty() ? "" : ", ") + n;
            throw engine::ContentError(engine::shownContentPath(file) + ": field _levelList[" + std::to_string(i) +
                                       "]._sceneName: no scene named \"" + levels[i].sceneName() +
                                       "\" in the build list (its scenes: " + names + ")");
        }
        // Compares with earlier entries only, which still finds each pair once. If entries 0 and 3
        // share a number, the error is raised at i = 3 and names entry 0 as the first user.
        for (std::size_t k = 0; k < i; ++k)
            if (levels[k].lvlNo() == levels[i].lvlNo())
                throw engine::ContentError(engine::shownContentPath(file) + ": field _levelList[" + std::to_string(i) +
                                           "]._lvlNo: level number " + std::to_string(levels[i].lvlNo()) +
                                           " is already used by _levelList[" + std::to_string(k) +
                                           "]; level numbers must be unique");
    }
    return catalogue;
}

std::vector<std::string> sceneNamesOf(const std::filesystem::path& buildList) {
    std::vector<std::string> names;
    for (const engine::BuildListEntry& e : engine::loadBuildList(buildList)) names.push_back(e.name);
    return names;
}

} // namespace game
