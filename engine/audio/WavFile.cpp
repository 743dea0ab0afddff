/*
 * Builds the whole file in memory, a 44-byte header and then the samples as little-endian 16-bit
 * integers, and hands it over in a single write.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/WholeFile.h"

namespace engine {

namespace {
// Low byte first whatever the machine's own order: 0x1234 becomes 34 12.
void put16(std::string& b, std::uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}
void put32(std::string& b, std::uint32_t v) {
    put16(b, static_cast<std::uint16_t>(v & 0xffff));
    put16(b, static_cast<std::uint16_t>(v >> 16));
}
} // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate, std::string& error) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string b;
    b.reserve(44 + dataBytes);
    b += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(b, 36 + dataBytes);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, static_cast<std::uint32_t>(sampleRate));
    // Bytes a second: one channel of two bytes a sample.
    put32(b, static_cast<std::uint32_t>(sampleRate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767, -1 becomes -32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    // Written whole or not at all: a full disk leaves no cut file behind.
    if (std::string why = writeWholeFile(file, {b}); !why.empty()) {
        error = "cannot write " + file.string() + ": " + why;
        return false;
    }
    return true;
}

} // namespace engine
