// Checks that an art file a renderer names is there and is a whole SVG document, so that a bad
// file is reported when its scene loads rather than drawn in part, or not at all, by the first
// frame that draws it.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Empty when `file` can be handed to the rasteriser; otherwise what is wrong with it, naming
// the file as the content shows it ("no art file content/art/ak47/slide.svg").
std::string artFileProblem(const std::filesystem::path& file);

// Empty when `text` is one whole, well-formed XML document (UTF-8): every element closed and
// properly nested, attributes quoted and given once, only characters XML allows (no NUL), only
// the five predefined entities and character references, nothing but comments, processing
// instructions and blanks around the root. Otherwise the first fault and where it is
// ("at 3:14: the element <g> opened at 2:5 is not closed"). A document type declaration with
// an internal subset is refused: the rasteriser reads no DTD.
std::string xmlProblem(std::string_view text);

// Where the root <svg> element of an SVG document's text starts, or npos when the document has
// another root or none.
std::size_t svgRootOffset(const std::string& text);

// Where a scene file's art lives: the folder "art" in its content folder
// (content/scenes/ak47.json draws from content/art).
std::filesystem::path artFolderOf(const std::filesystem::path& sceneFile);

} // namespace engine
