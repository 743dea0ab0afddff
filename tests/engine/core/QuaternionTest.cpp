/*
 * Checks how quaternion rotations blend, turn into Euler angles and turn vectors, with angles in
 * degrees. The blending tests build rotations about z, pass them through nlerp and read the angle
 * back through zAngle, so they depend on eulerAngles as well. Comparisons use small tolerances
 * because the values are floats.
 */
#include <gtest/gtest.h>

#include "engine/core/Quaternion.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

float zAngle(Quaternion q) { return q.eulerAngles().z; }

TEST(Quaternion, NlerpClampsItsParameterAndEndsExactly) {
    Quaternion a = Quaternion::aboutZ(0), b = Quaternion::aboutZ(90);
    struct Case {
        float t;
        float expectedZ;
    } cases[] = {{0, 0}, {0.5f, 45}, {1, 90}, {1.5f, 90}, {-0.5f, 0}};
    for (auto c : cases) {
        Quaternion q = Quaternion::nlerp(a, b, c.t);
        EXPECT_NEAR(zAngle(q), c.expectedZ, 1e-3) << "t=" << c.t;
        // The dot of q with itself is its squared length. Halfway from 0 to 90 degrees the plain
        // average of the two has about 0.85, so this holds only if nlerp rescales its result.
        EXPECT_NEAR(q.dot(q), 1.0f, 1e-5) << "not normalised at t=" << c.t;
    }
}

TEST(Quaternion, NlerpTakesTheShorterWay) {
    // From 350 to 10 degrees goes through 0, not through 180.
    Quaternion q = Quaternion::nlerp(Quaternion::aboutZ(350), Quaternion::aboutZ(10), 0.5f);
    float z = zAngle(q);
    // The angle wraps at 360, so a result a hair below zero reads as almost 360; both ends count
    // as 0.
    EXPECT_TRUE(z < 1e-3f || z > 360 - 1e-3f) << z;
    // A negated end (same rotation, other hemisphere) interpolates the same way.
    Quaternion b = Quaternion::aboutZ(90);
    Quaternion nb{-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(zAngle(Quaternion::nlerp(Quaternion::identity(), nb, 0.5f)), 45, 1e-3);
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        float in;
        float out;
    } cases[] = {{0, 0}, {30, 30}, {-30, 330}, {359, 359}, {360, 0}, {725, 5}};
    for (auto c : cases) {
        Vector3 e = Quaternion::aboutZ(c.in).eulerAngles();
        float z = e.z >= 360 - 1e-3f ? e.z - 360 : e.z; // 360 - tiny reads as 0
        EXPECT_NEAR(z, c.out, 1e-3) << c.in;
        EXPECT_GE(e.z, 0.0f);
        EXPECT_LT(e.z, 360.0f);
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.y, 0, 1e-3);
    }
}

TEST(Quaternion, EulerRoundTripsOnAllAxes) {
    Vector3 in{20, 40, 60};
    Vector3 out = Quaternion::euler(in).eulerAngles();
    EXPECT_NEAR(out.x, 20, 1e-2);
    EXPECT_NEAR(out.y, 40, 1e-2);
    EXPECT_NEAR(out.z, 60, 1e-2);
}

TEST(Quaternion, RotatesVectorsAboutZCounterClockwise) {
    Vector3 v = Quaternion::aboutZ(90).rotate({1, 0, 0});
    EXPECT_NEAR(v.x, 0, 1e-6);
    EXPECT_NEAR(v.y, 1, 1e-6);
}

} // namespace
