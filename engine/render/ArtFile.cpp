#include "engine/render/ArtFile.h"

#include <cstring>
#include <fstream>

#include "engine/core/ContentPath.h"

namespace engine {

namespace {

// The name of the document's root element: what follows the first '<' that opens neither the
// XML declaration, a processing instruction, a comment nor a doctype; `at` is where it starts.
std::string rootElement(const std::string& text, std::size_t& at) {
    std::size_t i = 0;
    // A UTF-8 byte-order mark is allowed before the document.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (true) {
        i = text.find('<', i);
        if (i == std::string::npos) return {};
        if (text.compare(i, 4, "<!--") == 0) {
            i = text.find("-->", i + 4);
            if (i == std::string::npos) return {};
            i += 3;
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            i = text.find('>', i + 2);
            if (i == std::string::npos) return {};
            ++i;
        } else {
            std::size_t end = i + 1;
            while (end < text.size() && !std::strchr(" \t\r\n/>", text[end])) ++end;
            at = i;
            return text.substr(i + 1, end - i - 1);
        }
    }
}

} // namespace

std::size_t svgRootOffset(const std::string& text) {
    std::size_t at = std::string::npos;
    std::string root = rootElement(text, at);
    return root == "svg" || root == "svg:svg" ? at : std::string::npos;
}

std::string artFileProblem(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return "no art file " + shownContentPath(file);
    std::ifstream in(file, std::ios::binary);
    const auto size = std::filesystem::file_size(file, ec);
    if (!in || ec) return "cannot read the art file " + shownContentPath(file);
    // Read in one go: a scene load checks every file it names.
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t at = 0;
    std::string root = rootElement(text, at);
    if (root != "svg" && root != "svg:svg")
        return "the art file " + shownContentPath(file) + " is not an SVG document (no <svg> root" +
               (root.empty() ? std::string() : ", found <" + root + ">") + ")";
    return {};
}

std::filesystem::path artFolderOf(const std::filesystem::path& sceneFile) {
    return (sceneFile.parent_path().parent_path() / "art").lexically_normal();
}

} // namespace engine
