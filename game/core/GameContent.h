// The game's settings files: content/settings.json into GameSettings and content/levels.json
// into the gun catalogue.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/core/LevelScriptable.h"

namespace game {

// Throws engine::ContentError naming the file and the field: a malformed file, an unknown key,
// a value of the wrong type, a negative amount or interval, or no game id for the ad service.
GameSettings loadGameSettings(const std::filesystem::path& file);

// Throws engine::ContentError naming the file and the entry: a malformed file, an unknown key,
// a value of the wrong type, a level number that is used twice, or a scene name that is not
// one of `scenes` (the build list's).
LevelScriptable loadLevels(const std::filesystem::path& file, const std::vector<std::string>& scenes);

// The names of the scenes of a build list file (content/build.json). Throws engine::ContentError.
std::vector<std::string> sceneNamesOf(const std::filesystem::path& buildList);

} // namespace game
