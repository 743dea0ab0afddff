// Checks that an art file a renderer names is there and is an SVG document, so that a bad file
// is reported when its scene loads rather than by the first frame that draws it.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Empty when `file` can be handed to the rasteriser; otherwise what is wrong with it, naming
// the file as the content shows it ("no art file content/art/ak47/slide.svg").
std::string artFileProblem(const std::filesystem::path& file);

// Where the root <svg> element of an SVG document's text starts, or npos when the document has
// another root or none.
std::size_t svgRootOffset(const std::string& text);

// Where a scene file's art lives: the folder "art" beside the folder of scenes
// (content/scenes/ak47.json draws from content/art).
std::filesystem::path artFolderOf(const std::filesystem::path& sceneFile);

} // namespace engine
