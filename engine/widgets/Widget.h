// An on-screen control or label under a canvas: it draws itself into the draw list and, where
// it has an area that presses reach, takes the pointer from the frame loop.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/input/PointerSurface.h"
#include "engine/render/DrawList.h"

namespace engine {

// A locked control is drawn this much fainter, so that it reads as there but inert.
inline constexpr float kLockedAlpha = 0.45f;

// Where a widget is on screen this frame.
struct WidgetPlace {
    float x = 0, y = 0; // its object's position, in screen pixels
    float scale = 1; // screen pixels per reference pixel of its canvas
    Vector3 lossyScale{1, 1, 1};
    float alpha = 1; // of the canvas groups above it
};

class Widget : public PointerReceiver {
public:
    virtual void draw(const WidgetPlace&, std::vector<DrawItem>&) const {}
    // Half the size, in screen pixels, of the box around its centre that presses reach;
    // false when presses cannot reach it at all.
    virtual bool pressArea(const WidgetPlace&, Vector2& /*halfSize*/) const { return false; }
    // Its own lock (a button's `interactable`).
    virtual bool interactableSelf() const { return true; }
    // Active, enabled, unlocked, and no canvas group above it locks it or lets presses through.
    bool takesPresses() const override;
    // Its place on a screen of this size; none when it is not under a canvas.
    std::optional<WidgetPlace> placeOn(int screenWidth, int screenHeight) const;
};

} // namespace engine
