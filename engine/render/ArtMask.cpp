/*
 * Looks up single points in a rasterised picture and measures the box of its opaque pixels, both
 * against the same kOpaque threshold.
 */
#include "engine/render/ArtMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool AlphaMask::drawnAt(float u, float v) const {
    // Negated so that NaN is refused too, before the casts to int.
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
    const int x = std::min(width - 1, static_cast<int>(u * static_cast<float>(width)));
    // v runs up but rows run down: with height 4, v = 0 gives 4, clamped to the bottom row 3.
    const int y = std::min(height - 1, static_cast<int>((1 - v) * static_cast<float>(height)));
    if (x < 0 || y < 0) return false;
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >= kOpaque;
}

void AlphaMask::findBounds() {
    x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] >= kOpaque) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0) x0 = x1 = y0 = y1 = 0;
}

} // namespace engine
