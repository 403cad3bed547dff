/*
 * Vector steps and angles, and rotations as quaternions: building them from angles, axes or
 * directions, combining, blending and turning them back into angles. Angles go in and out in
 * degrees, with radians used only inside. The builders normalise their input or result, and
 * rotating a vector relies on that unit length. Tiny lengths are caught before a division, with a
 * fallback such as Identity.
 */
#include "engine/core/Math.h"

namespace hw {

Vec3 Vec3::MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 d = to - from;
    float len = d.Length();
    // Landing exactly on the target prevents overshoot, and the second test avoids dividing by a
    // length near zero.
    if (len <= maxStep || len < 1e-9f) return to;
    return from + d / len * maxStep;
}

float Vec3::Angle(const Vec3& a, const Vec3& b) {
    float denom = std::sqrt(a.SqrLength() * b.SqrLength());
    if (denom < 1e-12f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    float c = Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * Rad2Deg;
}

float Vec3::SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    float unsignedAngle = Angle(a, b);
    // The sign is positive when the turn from a to b is counterclockwise about the axis by the
    // right-hand rule. Parallel vectors count as positive.
    float sign = Dot(axis, Cross(a, b)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost factor acts first: z, then x, then y. EulerAngles undoes exactly this order.
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) * AngleAxis(zDeg, Vec3::Forward());
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 q{x, y, z};
    // A shorter form of q * v * conjugate(q), valid only for a unit quaternion.
    Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

static Quat FromBasis(const Vec3& r, const Vec3& u, const Vec3& f) {
    // Columns of the rotation matrix are right, up, forward.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch first finds a component that is not small, s being four times it, and divides by
    // s for the rest. The identity has trace 3, so s is 4 and w is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    // With +z forward and +y up, right = up x forward gives +x.
    Vec3 r = Vec3::Cross(up, f);
    // Up parallel to forward leaves no right vector, so +z stands in for up; if forward lies along
    // z too, +x is already perpendicular to it.
    if (r.SqrLength() < 1e-12f) r = Vec3::Cross(Vec3::Forward(), f);
    if (r.SqrLength() < 1e-12f) r = Vec3::Right();
    r = r.Normalized();
    Vec3 u = Vec3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quat Quat::FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = from.Normalized(), b = to.Normalized();
    float d = Vec3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    // Opposite vectors have a zero cross product and so give no axis. Any perpendicular one will
    // do for a half turn; Up replaces Right when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross(Vec3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(a, b);
    // Normalising this yields the half angle without trigonometry: at 90 degrees the cross product
    // has length 1 and w is 1, so w becomes 0.707, the cosine of 45.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quat b = bIn;
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Near-equal rotations would divide by a sine close to zero below, so they are blended
    // linearly.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return 2.0f * std::acos(std::min(d, 1.0f)) * Rad2Deg;
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle such as -0.0001 would otherwise show as 359.9999 instead of 0.
    if (r >= 359.9995f) r = 0.0f;
    return r;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // With x at about ±90 degrees, y and z turn about the same line and can't be told apart, so y
    // takes the whole turn and z is 0.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Pi / 2, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap360(ex * Rad2Deg), Wrap360(ey * Rad2Deg), Wrap360(ez * Rad2Deg)};
}

namespace Mathf {
// The shortest signed turn, above -180 and up to 180: from 350 to 10 the difference is -340, which
// becomes 20.
float DeltaAngle(float fromDeg, float toDeg) {
    float d = std::fmod(toDeg - fromDeg, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}
}  // namespace Mathf

}  // namespace hw
