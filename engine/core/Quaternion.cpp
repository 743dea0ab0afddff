/*
 * Builds, combines and applies rotations, taking and returning degrees while computing in radians.
 * euler() composes three angleAxis() turns, and eulerAngles() undoes exactly that order, so the
 * two must change together. Zero-length input falls back to the identity instead of dividing by
 * zero.
 */
#include "engine/core/Quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -90 becomes 270 and 725 becomes 5.
float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod of a tiny negative number can round up to exactly 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    float len = axis.length();
    if (len == 0) return identity();
    Vector3 n = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 d) {
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Quaternion Quaternion::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len == 0) return identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::nlerp(Quaternion a, Quaternion b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (a.dot(b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // With the dot product no longer negative, a blend of unit inputs is at least about 0.71 long,
    // so this division is well conditioned.
    return r.normalized();
}

// Order matters: for unit quaternions a * b turns by b first and then by a, which is why euler()
// writes z last.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products. It holds for unit length only; there is no
// normalisation here.
Vector3 Quaternion::rotate(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

Vector3 Quaternion::eulerAngles() const {
    // Decomposition matching euler(): q = Ry * Rx * Rz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ax, ay, az;
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: fold z into y.
        ax = std::asin(sinX);
        // Near x = 90 only y - z can be recovered, so {90, 50, 20} comes back as about {90, 30,
        // 0}; near x = 270 it is y + z.
        ay = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        az = 0;
    } else {
        ax = std::asin(sinX);
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg)};
}

} // namespace engine
