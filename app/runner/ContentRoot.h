// Where the game's content folder is: SLIDELOCK_CONTENT_DIR when set, else the source tree's.
#pragma once
#include <filesystem>

namespace app {

std::filesystem::path contentRoot();

} // namespace app
