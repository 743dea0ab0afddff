// How a content file is named in messages, and where a path written in a content file leads:
// every module that reads content files (scenes, art, the build list, the settings) names them
// the same way and keeps them inside the content folder.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Relative to the content folder's parent ("content/scenes/menu.json") when the file lies in a
// folder named content, otherwise the path as given.
std::string shownContentPath(const std::filesystem::path& file);

// The content folder a scene file belongs to: the folder its folder of scenes sits in
// (content/scenes/ak47.json belongs to content).
std::filesystem::path contentFolderOf(const std::filesystem::path& sceneFile);

// The file that `written`, a path a content file gives relative to the folder `from`, leads
// to. Empty, with `problem` saying why, when it is absolute, climbs out of `contentFolder`
// ("../../x") or holds a NUL byte (the file opened would not be the one named).
std::filesystem::path contentFileWithin(const std::filesystem::path& contentFolder, const std::filesystem::path& from,
                                        std::string_view written, std::string& problem);

} // namespace engine
