// Unit quaternions for rotations: angle-axis about z, composition, normalised linear
// interpolation (the engine's only rotation interpolation) and Euler angles in degrees.
#pragma once
#include "engine/core/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    static Quaternion aboutZ(float degrees) { return angleAxis(degrees, {0, 0, 1}); }
    // Rotation by Euler angles in degrees, applied z, then x, then y.
    static Quaternion euler(Vector3 degrees);

    // Linear interpolation of the components, then normalisation; t is clamped to [0, 1] and
    // the shorter way is taken (one end is negated when the dot product is negative).
    static Quaternion nlerp(Quaternion a, Quaternion b, float t);

    Quaternion operator*(const Quaternion& o) const;
    Vector3 rotate(Vector3 v) const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;
    float dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    constexpr bool operator==(const Quaternion&) const = default;

    // Euler angles in degrees, each in [0, 360), such that euler(result) gives this rotation.
    Vector3 eulerAngles() const;
};

} // namespace engine
