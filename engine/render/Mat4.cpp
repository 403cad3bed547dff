/*
 * Builds and combines the matrices that place objects in the world, view them and project them to
 * clip space. A new Mat4 is the identity, so the builders write just the entries that differ from
 * it. Points are column vectors: in a product the right-hand matrix acts first, and translation
 * sits in column 3. Mesh::Append uses the inverse and the 3x3 determinant to carry normals and
 * winding through a transform.
 */
#include "engine/render/Mat4.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace hw {

Mat4 Mat4::Translation(const Vec3& t) {
    Mat4 m;
    m.At(0, 3) = t.x;
    m.At(1, 3) = t.y;
    m.At(2, 3) = t.z;
    return m;
}

Mat4 Mat4::Scaling(const Vec3& s) {
    Mat4 m;
    m.At(0, 0) = s.x;
    m.At(1, 1) = s.y;
    m.At(2, 2) = s.z;
    return m;
}

Mat4 Mat4::Rotation(const Quat& q) {
    Mat4 m;
    // The columns of a rotation matrix are the turned axes, which holds for a unit quaternion.
    const Vec3 axes[3] = {q * Vec3::Right(), q * Vec3::Up(), q * Vec3::Forward()};
    for (int c = 0; c < 3; ++c) {
        m.At(0, c) = axes[c].x;
        m.At(1, c) = axes[c].y;
        m.At(2, c) = axes[c].z;
    }
    return m;
}

// Scales along the local axes first, then turns, then moves: with scale 2, no turn and translation
// (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) { return Translation(t) * Rotation(r) * Scaling(s); }

Mat4 Mat4::Of(const Transform& transform) {
    Mat4 m;
    // Writes straight into the array, which has to be filled in column-major order.
    transform.LocalToWorldMatrix(m.M);
    return m;
}

// The aspect must not be 0 and the clip distances must differ, as both end up in divisors;
// Camera::ProjectionMatrix sees to that before calling.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovYDeg * Deg2Rad * 0.5f);
    Mat4 m;
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    // These two entries map view z = -near to -1 and z = -far to 1 after the divide. With near 1
    // and far 3 they are -2 and -3: z = -1 gives (2 - 3) / 1 = -1, and z = -3 gives (6 - 3) / 3 =
    // 1.
    m.At(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    m.At(2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Makes w the distance in front of the eye, and the identity's 1 in the corner has to go for
    // that.
    m.At(3, 2) = -1.0f;
    m.At(3, 3) = 0.0f;
    return m;
}

// Maps the box to -1..1 on each axis without perspective: left 0 and right 10 give scale 0.2 and
// offset -1, so x = 10 lands at 1. Opposite sides must differ.
Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearClip, float farClip) {
    Mat4 m;
    m.At(0, 0) = 2.0f / (right - left);
    m.At(1, 1) = 2.0f / (top - bottom);
    m.At(2, 2) = -2.0f / (farClip - nearClip);
    m.At(0, 3) = -(right + left) / (right - left);
    m.At(1, 3) = -(top + bottom) / (top - bottom);
    m.At(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
    return m;
}

Mat4 Mat4::View(const Vec3& eye, const Vec3& right, const Vec3& up, const Vec3& forward) {
    // The three directions must be unit length and perpendicular, since the rows serve as the
    // inverse of a rotation. What lies ahead gets negative z: from eye (0, 0, -5) looking along
    // +z, the origin lands at z = -5.
    const Vec3 rows[3] = {right, up, -forward};
    Mat4 m;
    for (int r = 0; r < 3; ++r) {
        m.At(r, 0) = rows[r].x;
        m.At(r, 1) = rows[r].y;
        m.At(r, 2) = rows[r].z;
        m.At(r, 3) = -Vec3::Dot(rows[r], eye);
    }
    return m;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    // Summed into a separate matrix, so an operand is not overwritten while it is still being
    // read.
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    return out;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    Vec3 a = MultiplyPoint3x4(p);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    // A w near 0, as in the camera's own plane, skips the divide and returns the undivided point.
    return std::fabs(w) > 1e-12f ? a / w : a;
}

Vec3 Mat4::MultiplyPoint3x4(const Vec3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out column 3, so directions turn and scale but do not move.
Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion over the column-major array.
    const float* m = M;
    float inv[16];
    // The array first receives the cofactors already transposed; dividing them by the determinant
    // gives the inverse.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // The limit is absolute, so tiny scales count as singular too: a uniform scale of 1e-7 has
    // determinant 1e-21 and yields the identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    Mat4 out;
    for (int i = 0; i < 16; ++i) out.M[i] = inv[i] / det;
    return out;
}

// Scaling by (-1, 1, 1) gives -1, while mirroring two axes gives 1, because the mirrors cancel.
float Mat4::Determinant3x3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

}  // namespace hw
