// The orthographic camera: it looks along its +z, `orthographicSize` is half the view height in
// world units, and the aspect follows the screen, or the off-screen target it renders into
// while it has one. Screen pixels have their origin bottom-left.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public ComponentType<Camera> {
public:
    static constexpr std::string_view kTypeName = "Camera";

    float orthographicSize = 5.0f;
    // 0: the view is always `orthographicSize` high. Above 0, a screen narrower than this aspect
    // sees as wide a view as this aspect would (taller than `orthographicSize` says), so what is
    // framed for a wide screen is never cut on a squarer one.
    float fitAspect = 0;
    // Half the view height in world units on this screen: `orthographicSize`, or more where the
    // screen is narrower than `fitAspect`.
    float viewHalfHeight() const;

    // Width over height of the screen the engine renders to (or of the target).
    float aspect() const;
    // Renders into an off-screen picture of this many pixels instead of the screen: the aspect
    // and the pixel conversions follow it until the target is cleared.
    void setTargetSize(int width, int height);
    void clearTarget() { targetWidth_ = targetHeight_ = 0; }
    // The pixels it renders into: the target's, or the screen's.
    int viewWidth() const;
    int viewHeight() const;
    // The world point under a pixel at `screen.z` units in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    // Starts on the camera plane under the pixel and runs along the camera's forward axis.
    Ray screenPointToRay(Vector2 pixel) const;

    void fields(FieldVisitor& v) override;

private:
    int targetWidth_ = 0, targetHeight_ = 0; // 0: the screen
};

} // namespace engine
