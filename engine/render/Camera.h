// The orthographic camera: it looks along its +z, `orthographicSize` is half the view height in
// world units, and the aspect follows the screen. Screen pixels have their origin bottom-left.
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

    // Width over height of the screen the engine renders to.
    float aspect() const;
    // The world point under a pixel at `screen.z` units in front of the camera.
    Vector3 screenToWorldPoint(Vector3 screen) const;
    Vector3 worldToScreenPoint(Vector3 world) const;
    // Starts on the camera plane under the pixel and runs along the camera's forward axis.
    Ray screenPointToRay(Vector2 pixel) const;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
