/*
 * Works out where content paths lead and how messages show them, by path arithmetic that opens no
 * file. A written path is joined to its folder, normalised, then compared part by part with the
 * content folder. Both folders go through the same normalisation first, or that comparison would
 * mean nothing.
 */
#include "engine/core/ContentPath.h"

namespace engine {

std::string shownContentPath(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(file, ec).lexically_normal();
    if (ec) return file.string();
    // The last folder named "content" wins, so a checkout that itself sits under some other
    // "content" folder still shows content/scenes/x.json.
    auto from = full.end();
    for (auto it = full.begin(); it != full.end(); ++it)
        if (*it == "content") from = it;
    if (from == full.end()) return file.string();
    std::filesystem::path shown;
    for (auto it = from; it != full.end(); ++it) shown /= *it;
    return shown.generic_string();
}

std::filesystem::path contentFolderOf(const std::filesystem::path& sceneFile) {
    return sceneFile.parent_path().parent_path().lexically_normal();
}

namespace {

// Absolute and normal, without a trailing separator ("/x/content/" is "/x/content").
std::filesystem::path normalFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(folder, ec);
    if (ec) p = folder;
    p = p.lexically_normal();
    // A trailing separator leaves an empty last part, dropped here; the first test keeps a bare
    // root such as "/".
    if (p.has_relative_path() && p.filename().empty()) p = p.parent_path();
    return p;
}

} // namespace

std::filesystem::path contentFileWithin(const std::filesystem::path& contentFolder, const std::filesystem::path& from,
                                        std::string_view written, std::string& problem) {
    const std::string quoted = "\"" + std::string(written.substr(0, written.find('\0'))) + "\"";
    if (written.find('\0') != std::string_view::npos) {
        problem = "the path " + quoted + " holds a NUL byte";
        return {};
    }
    const std::filesystem::path rel(written);
    // Tested before the join below, where an absolute right side would replace the folder on its
    // left.
    if (rel.has_root_path()) {
        problem = "the path " + quoted + " must be relative to the content folder, not absolute";
        return {};
    }
    const std::filesystem::path root = normalFolder(contentFolder);
    const std::filesystem::path full = (normalFolder(from) / rel).lexically_normal();
    const std::filesystem::path inside = full.lexically_relative(root);
    // From /x/content/scenes, "../art/a.png" gives "art/a.png" and passes, while "../../a.png"
    // gives "../a.png" and is refused. The result is empty when no relative path exists, as
    // between two Windows drives.
    if (inside.empty() || *inside.begin() == "..") {
        problem = "the path " + quoted + " leads outside the content folder " + shownContentPath(root);
        return {};
    }
    return full;
}

} // namespace engine
