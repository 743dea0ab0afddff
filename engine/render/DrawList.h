// What one frame shows, as a list of shapes and texts in screen pixels (origin bottom-left),
// back to front. Built from the scene without any rendering library, so it can be tested and
// benchmarked headless; the SDL backend draws it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneHost;

struct DrawItem {
    enum class Kind { Box, Circle, RoundedBox, Text };
    Kind kind = Kind::Box;
    float x = 0, y = 0;           // centre
    float width = 0, height = 0;  // for a text: the box it is centred in
    float angle = 0;              // degrees, counter-clockwise
    std::uint32_t rgba = 0xffffffff;
    std::string text;
    int fontSize = 0;
};

struct DrawList {
    std::uint32_t clearRgba = 0x1d2126ff;
    std::vector<DrawItem> items;
};

// "#rrggbb" or "#rrggbbaa"; anything else is opaque magenta, so a bad colour shows.
std::uint32_t parseColor(const std::string& text);

// The scene's sprites under the main camera in sorting order (then farther first), then each
// UI canvas in tree order.
DrawList buildDrawList(SceneHost& engine);

} // namespace engine
