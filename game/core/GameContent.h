// The game's settings files: content/settings.json into GameSettings and content/levels.json
// into the gun catalogue.
#pragma once
#include <filesystem>

#include "game/core/GameSettings.h"
#include "game/core/LevelScriptable.h"

namespace game {

// Throws engine::ContentError naming the file and the field: a malformed file, an unknown key,
// a value of the wrong type, a negative amount or interval, or no game id for the ad service.
GameSettings loadGameSettings(const std::filesystem::path& file);

// Throws engine::ContentError naming the file and the entry: a malformed file, an unknown key,
// a value of the wrong type, or a level number that is used twice.
LevelScriptable loadLevels(const std::filesystem::path& file);

} // namespace game
