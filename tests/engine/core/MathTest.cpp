/*
 * Checks the direction conventions of Quat and Vec3 by turning known vectors: which way positive
 * yaw goes, that Euler angles survive conversion, and where LookRotation points.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

using namespace hw;

TEST(Math, PositiveYawTurnsForwardTowardsRight) {
    Vec3 f = Quat::Euler(0, 90, 0) * Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    EXPECT_GT(Vec3::SignedAngle(Vec3::Forward(), Vec3::Right(), Vec3::Up()), 0);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::Forward(), Vec3::Left(), Vec3::Up()), -90, 1e-4);
}

TEST(Math, EulerRoundTrips) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 135, 0}, {350, 10, 5}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::Euler(e).EulerAngles();
        Quat q1 = Quat::Euler(e), q2 = Quat::Euler(back);
        // Compares the rotations, not the angles, since different Euler triples can describe the
        // same orientation.
        EXPECT_LT(Quat::Angle(q1, q2), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // The angle must come back as 270, not as the equal turn -90, which comparing rotations would
    // accept.
    EXPECT_NEAR(Quat::Euler(0, 270, 0).EulerAngles().y, 270, 1e-3);
}

TEST(Math, LookRotationPointsForwardAlongDirection) {
    Vec3 dir = Vec3(1, 0, -1).Normalized();
    Vec3 f = Quat::LookRotation(dir) * Vec3::Forward();
    EXPECT_NEAR(f.x, dir.x, 1e-5);
    EXPECT_NEAR(f.z, dir.z, 1e-5);
    Vec3 u = Quat::LookRotation(dir) * Vec3::Up();
    EXPECT_NEAR(u.y, 1, 1e-5);
}
