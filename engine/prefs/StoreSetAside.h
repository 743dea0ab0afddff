// Moving a damaged preference store out of the way, with the journal files SQLite would
// otherwise replay into the new store, under a dated name that nothing else uses.
#pragma once
#include <filesystem>

namespace engine {

// Renames file and each of its -wal, -shm and -journal that exists to
// <file>.damaged-YYYYMMDD-HHMMSS (local time), or with -1, -2, ... added when that name or any
// of its companions is taken; returns the new name of the file. Throws StoreError naming both
// names when a rename fails.
std::filesystem::path setAsideDamagedStore(const std::filesystem::path& file);

} // namespace engine
