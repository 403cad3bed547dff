#pragma once
// A 4x4 float matrix, column-major (M[column * 4 + row]) as OpenGL takes it.

#include "engine/core/Math.h"

namespace hw {

class Transform;

struct Mat4 {
    float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(const Vec3& t);
    static Mat4 Scaling(const Vec3& s);
    static Mat4 Rotation(const Quat& q);
    // Translation * Rotation * Scaling.
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);
    // The local-to-world matrix of a transform.
    static Mat4 Of(const Transform& transform);
    // GL clip space; fovY in degrees.
    static Mat4 Perspective(float fovYDeg, float aspect, float nearClip, float farClip);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip);
    // A view from `eye` whose rows are right, up and -forward. Our world is left-handed
    // (+x right of +z), so this view is a mirror of GL's and flips triangle winding.
    static Mat4 View(const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& forward);

    float At(int row, int column) const { return M[column * 4 + row]; }
    float& At(int row, int column) { return M[column * 4 + row]; }

    Mat4 operator*(const Mat4& o) const;
    // Full transform with the perspective divide.
    Vec3 MultiplyPoint(const Vec3& p) const;
    // Affine part only (no divide).
    Vec3 MultiplyPoint3x4(const Vec3& p) const;
    Vec3 MultiplyVector(const Vec3& v) const;
    // A singular matrix yields the identity.
    Mat4 Inverse() const;
    // Determinant of the upper-left 3x3: negative when the matrix mirrors.
    float Determinant3x3() const;
};

}  // namespace hw
