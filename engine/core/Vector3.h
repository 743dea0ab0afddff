// A 3D vector of floats: positions, scales, directions, accelerations.
#pragma once
#include <cmath>

namespace engine {

// A plain value type: apart from +=, the operations leave their operands alone and return a new
// vector.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 one() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor is not checked, so a caller that may have a zero length tests it first, as
    // Quaternion::angleAxis does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    // Compares the floats exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float dot(Vector3 o) const { return x * o.x + y * o.y + z * o.z; }
    // x cross y gives z: {1, 0, 0} and {0, 1, 0} yield {0, 0, 1}. Swapping the operands flips the
    // sign.
    constexpr Vector3 cross(Vector3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(dot(*this)); }

    // Component-wise start + (end - start) * t with t clamped to [0, 1].
    static Vector3 lerp(Vector3 a, Vector3 b, float t) {
        // Past the ends the result stays on an end: from 0 to 10, a t of 1.5 gives 10.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

} // namespace engine
