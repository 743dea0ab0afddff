// How a canvas's reference pixels land on the screen: scaled to fit it whole, keeping the
// aspect, and centred, so a 16:9 layout stays whole on a 4:3 or a tall phone screen.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/SceneHost.h"

namespace engine {

class Canvas;

struct CanvasLayout {
    float scale = 1, offsetX = 0, offsetY = 0;
    float screenWidth = 0, screenHeight = 0, referenceWidth = 0, referenceHeight = 0;
    // The screen's safe insets (its host's, when the layout is for the host's screen); anchors
    // pin to the corners of the screen inside them.
    SafeInsets safe;

    static CanvasLayout fit(const Canvas& canvas, int screenWidth, int screenHeight);
    // The screen pixel of a point given relative to the canvas's own position.
    Vector2 toScreen(const Vector3& fromCanvas) const { return {fromCanvas.x * scale + offsetX, fromCanvas.y * scale + offsetY}; }
};

} // namespace engine
