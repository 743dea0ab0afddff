// Where the game keeps the player's data on a desktop: the folder that holds the preference
// store.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The --data-dir argument when given, else $SLIDELOCK_DATA_DIR (for tests), else
// $XDG_DATA_HOME/slidelock when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/slidelock (HOME from the password database when unset).
// Empty variables count as unset. Throws StoreError for an empty --data-dir argument and when no
// home folder can be found. The folder is not created here.
std::filesystem::path resolveDataFolder(std::optional<std::string> dataDirArg);

} // namespace engine
