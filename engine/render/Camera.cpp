#include "engine/render/Camera.h"

#include "engine/core/FieldVisitor.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Transform.h"

namespace engine {

float Camera::aspect() const {
    SceneHost& e = host();
    return static_cast<float>(e.screenWidth()) / static_cast<float>(e.screenHeight());
}

Vector3 Camera::screenToWorldPoint(Vector3 s) const {
    SceneHost& e = host();
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    float u = (s.x / static_cast<float>(e.screenWidth())) * 2.0f - 1.0f;
    float v = (s.y / static_cast<float>(e.screenHeight())) * 2.0f - 1.0f;
    Quaternion r = transform().rotation();
    return transform().position() + r.rotate({u * halfW, v * halfH, s.z});
}

Vector3 Camera::worldToScreenPoint(Vector3 w) const {
    SceneHost& e = host();
    Vector3 local = transform().rotation().inverse().rotate(w - transform().position());
    float halfH = orthographicSize;
    float halfW = orthographicSize * aspect();
    return {(local.x / halfW + 1.0f) * 0.5f * static_cast<float>(e.screenWidth()),
            (local.y / halfH + 1.0f) * 0.5f * static_cast<float>(e.screenHeight()), local.z};
}

Ray Camera::screenPointToRay(Vector2 p) const {
    return {screenToWorldPoint({p.x, p.y, 0}), transform().rotation().rotate({0, 0, 1})};
}

void Camera::fields(FieldVisitor& v) { v.field("orthographicSize", orthographicSize); }

} // namespace engine
