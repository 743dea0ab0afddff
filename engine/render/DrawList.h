// What one frame shows, as a list of shapes, art and texts in screen pixels (origin bottom-left),
// back to front. Built from the scene without any rendering library, so it can be tested and
// benchmarked headless; the SDL backend draws it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Camera;
class Renderer;
class SceneHost;

struct DrawItem {
    enum class Kind { Box, Circle, RoundedBox, Text, Art };
    // How the item meets what is under it: by its alpha, or added to it (glows).
    enum class Blend { Alpha, Additive };
    // Where a text stands in its box: centred, or from the box's left edge.
    enum class Align { Center, Left };
    Kind kind = Kind::Box;
    float x = 0, y = 0; // centre
    float width = 0, height = 0; // for a text: the box it is centred in
    float angle = 0; // degrees, counter-clockwise
    std::uint32_t rgba = 0xffffffff; // for art only the alpha counts
    std::string text;
    int fontSize = 0;
    Blend blend = Blend::Alpha;
    std::string art; // the SVG file an art item shows
    Align align = Align::Center; // texts only

    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    std::uint32_t clearRgba = 0x1d2126ff;
    std::vector<DrawItem> items;

    // Two lists that compare equal draw the same pixels, so the second need not be drawn.
    bool operator==(const DrawList& other) const { return clearRgba == other.clearRgba && items == other.items; }
};

// The colour with its alpha scaled by `alpha` (clamped to 0..1): how a faded panel fades.
std::uint32_t withAlpha(std::uint32_t rgba, float alpha);

// How a renderer looks at a place on screen: its shape or art in its colour, faded by `alpha`.
DrawItem rendererItem(const Renderer& renderer, float x, float y, float width, float height, float angle, float alpha);

// The scene's sprites under the main camera in sorting order (then farther first), then each
// screen layer (UI canvas) in scene order.
DrawList buildDrawList(SceneHost& engine);
// The same into `list`, reusing its storage: what a frame loop calls every frame.
void buildDrawList(SceneHost& engine, DrawList& list);
// The same through `camera` (none: no sprites) onto a picture of width x height pixels, as a
// camera rendering into an off-screen target sees the scene; the screen layers are fitted to it.
void buildDrawList(SceneHost& engine, DrawList& list, const Camera* camera, int width, int height);

} // namespace engine
