// What a screenshot tool needs of the platform: a draw list rendered into an off-screen
// picture of any size, and a picture encoded as PNG or JPEG. The SDL backend provides it; a
// run with no backend has none. Both calls may be made from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Pixels as 3 bytes each (R, G, B), rows bottom first, as a picture stored by the engine is.
struct RgbPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 3
};

class FrameCapture {
public:
    enum class Encoding { Png, Jpeg };

    virtual ~FrameCapture() = default;
    // Draws the list onto an opaque picture of the given size. False, with `error` saying why
    // (an art file, no memory), when it cannot; `out` is then unspecified.
    virtual bool render(const DrawList& list, int width, int height, RgbPicture& out, std::string& error) = 0;
    // The picture as the bytes of a file, upright (top row first, as the formats store it).
    virtual bool encode(Encoding encoding, const RgbPicture& picture, std::vector<std::uint8_t>& out, std::string& error) = 0;
    // Frees what render keeps for the next picture of the same size.
    virtual void dropTarget() {}
};

} // namespace engine
