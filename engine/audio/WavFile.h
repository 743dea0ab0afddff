// Writes mono samples as a WAV file (16-bit PCM), so a synthesised clip can be heard and
// measured with ordinary audio tools.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Samples in [-1, 1] (others are clamped). Returns false with `error` saying why the file
// could not be written.
bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate, std::string& error);

} // namespace engine
