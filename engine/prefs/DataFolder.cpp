/*
 * Picks the folder for stored data without creating it. The first source that yields a value wins:
 * the argument, SLIDELOCK_DATA_DIR, an absolute XDG_DATA_HOME, HOME, then the user's password
 * entry.
 */
#include "engine/prefs/DataFolder.h"

#include "engine/prefs/StoreError.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace engine {

namespace {

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, so the search moves on.
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

std::optional<std::string> homeFromPasswordDatabase() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when it has no limit to suggest.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir || !*found->pw_dir)
        return std::nullopt;
    // pw_dir points into buffer, so the text is copied out before the buffer goes.
    return std::string(found->pw_dir);
}

} // namespace

std::filesystem::path resolveDataFolder(std::optional<std::string> dataDirArg) {
    if (dataDirArg) {
        // An empty argument is an error and does not fall through to the defaults.
        if (dataDirArg->empty()) throw StoreError("--data-dir needs a folder name; leave it out to use the default data folder");
        return std::filesystem::path(*dataDirArg);
    }
    if (auto forTests = variable("SLIDELOCK_DATA_DIR")) return std::filesystem::path(*forTests);
    // XDG says a relative XDG_DATA_HOME is invalid and is to be ignored.
    if (auto xdg = variable("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "slidelock";
    auto home = variable("HOME");
    if (!home) home = homeFromPasswordDatabase();
    if (!home)
        throw StoreError(
            "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set and the user has no home "
            "folder; pass --data-dir");
    // With HOME=/home/a this gives /home/a/.local/share/slidelock.
    return std::filesystem::path(*home) / ".local" / "share" / "slidelock";
}

} // namespace engine
