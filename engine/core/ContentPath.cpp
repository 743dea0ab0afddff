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

} // namespace engine
