// The entry functions of the fuzz targets: each takes one input as libFuzzer hands it and returns
// 0. Refusing bad input with the game's own error (a content or script error) is the expected
// outcome; any other exception, a crash, a sanitizer report or a hang is a finding. The fuzz
// programs (fuzz/) call them from libFuzzer, and the test suite replays the seed corpus and the
// saved regression inputs through the same functions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzing {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A scene file, loaded as the only scene of a build list and played for a few frames.
int sceneLoader(const std::uint8_t* data, std::size_t size);
// content/settings.json, read and checked as the menu's game manager reads it.
int settingsLoader(const std::uint8_t* data, std::size_t size);
// content/levels.json, the gun catalogue, read and checked as the menu's game manager reads it
// (its scene names against the shipped build list).
int catalogueLoader(const std::uint8_t* data, std::size_t size);
// A runner script, parsed only.
int scriptParser(const std::uint8_t* data, std::size_t size);
// A short runner script played against the game's own content (a gun scene when it loads one).
int scenePlay(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string_view name; // the folder of its corpus and regressions, and its program fuzz_NAME
    Entry entry;
};

// Every target, in the order scripts/fuzz runs them.
std::span<const Target> targets();

} // namespace fuzzing
