// Reading a preference store file whole to learn whether it is a store of ours, without writing
// a byte of it or of its -wal and -shm, so a file found damaged can be set aside as it was found.
#pragma once
#include "engine/prefs/PreferenceMap.h"

#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

struct InspectedStore {
    bool isNew = false; // an empty database, which becomes a new store
    PreferenceMap values;
    // The keys, as SQL literals ('bullets', X'00', NULL), of the rows this version does not
    // understand and leaves as they are.
    std::vector<std::string> otherKeys;
    // Whether any of them is a text key, which a write of this version could meet.
    bool otherTextKeys = false;
};

// Puts a fresh connection in a mode that changes nothing on disk: no checkpoint on close, the
// log kept, and the log's index held in memory rather than in the -shm file.
void openForInspection(sqlite3* db, const std::filesystem::path& file);

// Checks that the file is a store this version can use (quick check, the kv table and its
// columns) and reads the rows it understands; the others are only listed. The connection must have been through
// openForInspection. Throws sqlite::Damaged saying what is wrong, StoreError when SQLite
// cannot read for another reason.
InspectedStore inspectAndLoad(sqlite3* db, const std::filesystem::path& file);

// The values of an existing store file, read the same way (nothing on disk changes, the folder
// is not held): for a look at a player's settings from outside the game. Throws StoreError when
// it cannot be read, std::runtime_error when it is damaged.
PreferenceMap readStoreValues(const std::filesystem::path& file);

} // namespace engine
