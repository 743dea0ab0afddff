// Files written whole or not at all: the bytes go to a hidden temporary name in the same folder,
// are flushed to the disk and renamed over the final name, so a full disk or a killed process
// never leaves a cut file under the name the player sees; on a failure the temporary file is
// removed and whatever the final name held before is left as it was.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Writes the parts one after the other as the whole of `file`. Empty on success, else the
// reason in the system's words ("No space left on device"). A name that is not a regular file
// (a device such as /dev/stdout, a pipe) is written in place: there is nothing to rename over.
// A symbolic link is kept: the file it points to is replaced.
std::string writeWholeFile(const std::filesystem::path& file, std::initializer_list<std::string_view> parts);

// The temporary name a write of `file` by this process uses: ".NAME.PID-N.part" beside it.
std::filesystem::path temporaryNameFor(const std::filesystem::path& file);

// Whether `name` (a file name without its folder) is the temporary file of a write that will
// never finish: the hidden ".part" name of a process that no longer runs (or of an older
// program, which put no process number in it).
bool isLeftoverTemporary(const std::string& name);

} // namespace engine
