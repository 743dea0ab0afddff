/*
 * Converts between screen pixels and world points for an orthographic view. Both directions scale
 * by the same half extents, from viewHalfHeight and aspect, which read the pixel size of the
 * target while one is set and of the host's screen otherwise. Nothing is cached, so a new size
 * counts from the next call.
 */
#include "engine/render/Camera.h"

#include <stdexcept>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/SceneHost.h"
#include "engine/scene/Transform.h"

namespace engine {

float Camera::aspect() const { return static_cast<float>(viewWidth()) / static_cast<float>(viewHeight()); }

void Camera::setTargetSize(int width, int height) {
    // Zero stands for no target, and aspect divides by the height.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a camera's target needs a positive size");
    targetWidth_ = width;
    targetHeight_ = height;
}

float Camera::viewHalfHeight() const {
    const float a = aspect();
    // Keeps the width seen at fitAspect: size 5, fitAspect 2 and aspect 1 give half height 10 and
    // so half width 10, as at aspect 2.
    return fitAspect > 0 && a < fitAspect ? orthographicSize * fitAspect / a : orthographicSize;
}

int Camera::viewWidth() const { return targetWidth_ > 0 ? targetWidth_ : host().screenWidth(); }

int Camera::viewHeight() const { return targetHeight_ > 0 ? targetHeight_ : host().screenHeight(); }

Vector3 Camera::screenToWorldPoint(Vector3 s) const {
    float halfH = viewHalfHeight();
    float halfW = halfH * aspect();
    float u = (s.x / static_cast<float>(viewWidth())) * 2.0f - 1.0f;
    float v = (s.y / static_cast<float>(viewHeight())) * 2.0f - 1.0f;
    Quaternion r = transform().rotation();
    return transform().position() + r.rotate({u * halfW, v * halfH, s.z});
}

Vector3 Camera::worldToScreenPoint(Vector3 w) const {
    // Undoes screenToWorldPoint in reverse order: position first, then rotation.
    Vector3 local = transform().rotation().inverse().rotate(w - transform().position());
    float halfH = viewHalfHeight();
    float halfW = halfH * aspect();
    return {(local.x / halfW + 1.0f) * 0.5f * static_cast<float>(viewWidth()),
            (local.y / halfH + 1.0f) * 0.5f * static_cast<float>(viewHeight()), local.z};
}

Ray Camera::screenPointToRay(Vector2 p) const {
    return {screenToWorldPoint({p.x, p.y, 0}), transform().rotation().rotate({0, 0, 1})};
}

void Camera::fields(FieldVisitor& v) {
    v.field("orthographicSize", orthographicSize);
    v.field("fitAspect", fitAspect);
}

} // namespace engine
