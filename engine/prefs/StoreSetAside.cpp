/*
 * Picks one free dated name for a damaged store, then renames the store and whichever companions
 * it has to match. The name is settled before anything moves, so the files keep a common stem.
 */
#include "engine/prefs/StoreSetAside.h"

#include "engine/prefs/StoreError.h"

#include <ctime>
#include <string>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Looks at the entry itself without following links, so a dangling symlink also counts as taken.
bool taken(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

fs::path withSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

} // namespace

fs::path setAsideDamagedStore(const fs::path& file) {
    const std::string base = file.string() + ".damaged-" + localStamp();
    fs::path target = base;
    auto anyTaken = [](const fs::path& name) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (taken(withSuffix(name, suffix))) return true;
        return false;
    };
    // A rename can replace an existing file, so one leftover companion rules a name out: with only
    // base-wal present, base is refused and base-1 is tried.
    for (int n = 1; anyTaken(target); ++n) target = base + "-" + std::to_string(n);

    auto move = [&](const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec)
            throw StoreError("cannot set aside damaged preference store " + from.string() + " as " + to.string() + ": " +
                             ec.message());
    };
    // The store goes first: if this throws, no file has moved yet.
    move(file, target);
    for (const char* companion : {"-wal", "-shm", "-journal"})
        if (taken(withSuffix(file, companion))) move(withSuffix(file, companion), withSuffix(target, companion));
    return target;
}

} // namespace engine
