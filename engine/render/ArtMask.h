// The opaque pixels of an art file rasterised at one size, for colliders that take their shape
// from a part's picture, and the platform's rasteriser that makes them (the SDL backend's; a
// headless run has none, and the pictures then stand for their boxes).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AlphaMask {
    // A pixel counts as drawn from this alpha up: the faint rim of the anti-aliased edge does not.
    static constexpr std::uint8_t kOpaque = 128;

    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha; // width * height, rows top first as the picture is drawn
    // The box of the drawn pixels, in pixels from the left and the top (x1, y1 past the end);
    // empty (x0 == x1) when none is drawn.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Whether the picture is drawn at (u, v): fractions of its width from the left and of its
    // height from the bottom. Outside [0, 1) nothing is.
    bool drawnAt(float u, float v) const;
    // Fills x0..y1 from the alpha.
    void findBounds();
};

class ArtRasteriser {
public:
    virtual ~ArtRasteriser() = default;
    // The file's picture stretched to width x height pixels, as the renderer draws it; null when
    // it cannot be rasterised (the file was checked when its scene loaded). Kept by the
    // rasteriser and shared: asking again costs a lookup. Called on the game's thread.
    virtual std::shared_ptr<const AlphaMask> alphaMask(const std::string& file, int width, int height) = 0;
};

} // namespace engine
