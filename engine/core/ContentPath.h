// How a content file is named in messages: every module that reads content files (scenes,
// art, sounds) names them the same way.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Relative to the content folder's parent ("content/scenes/menu.json") when the file lies in a
// folder named content, otherwise the path as given.
std::string shownContentPath(const std::filesystem::path& file);

} // namespace engine
