// A picture as the colliders shaped by it see it: where its opaque pixels are and where it is
// drawn in the stack. The renderers implement it, so physics asks about pictures without
// knowing how they are drawn.
#pragma once
#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

class DrawnShape {
public:
    virtual ~DrawnShape() = default;

    // Drawn this frame as a sprite of the world (not hidden, not the look of particles, not on a
    // screen layer) with a picture the colliders can take their shape from.
    virtual bool drawnAsPicture() const = 0;
    // Whether its opaque pixels are known. Where they are not (no rasteriser: a headless run),
    // the picture stands for its whole box.
    virtual bool pixelsKnown() const = 0;
    // Whether the point, in the object's local frame, falls on an opaque pixel (in the box, where
    // the pixels are not known).
    virtual bool coversLocal(Vector2 local) const = 0;
    // The box of its opaque pixels in the object's local frame; false when it has none.
    virtual bool drawnBounds(Vector2& min, Vector2& max) const = 0;
    // The first key of the draw order: greater is drawn later, over what is lower.
    virtual int drawOrder() const = 0;
};

} // namespace engine
