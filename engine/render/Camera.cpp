/*
 * Builds the view and projection matrices from the component's transform and lens settings, and
 * uses them to turn world points into pixels. The way back, from a pixel to a world ray, works
 * from the transform's axes and needs no inverse matrix. Main picks the first enabled camera found
 * in the active scene.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hw {

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return Mat4::View(t.Position(), t.Right(), t.Up(), t.Forward());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Nonsense settings still give a usable projection rather than an empty or inverted one.
    float nearClip = std::max(NearClip, 1e-3f);
    // A far plane not beyond the near one is replaced: near 5 with far 2 gives 1005.
    float farClip = FarClip > nearClip ? FarClip : nearClip + 1000.0f;
    return Mat4::Perspective(std::clamp(FieldOfView, 1.0f, 179.0f), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int width, int height) const {
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    Vec3 ndc = (ProjectionMatrix(aspect) * ViewMatrix()).MultiplyPoint(world);
    const Transform& t = transform();
    // Measured along the view axis, since ndc.z after the divide is not a distance.
    float depth = Vec3::Dot(world - t.Position(), t.Forward());
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (0.5f - ndc.y * 0.5f) * static_cast<float>(height),
            depth};
}

ViewRay Camera::ScreenPointToRay(float x, float y, int width, int height) const {
    float w = static_cast<float>(width > 0 ? width : 1), h = static_cast<float>(height > 0 ? height : 1);
    float ndcX = x / w * 2.0f - 1.0f;
    // Pixel y grows downwards and clip y upwards: y = 0 gives 1, y = h gives -1.
    float ndcY = 1.0f - y / h * 2.0f;
    float tanHalf = std::tan(FieldOfView * Deg2Rad * 0.5f);
    const Transform& t = transform();
    Vec3 dir = t.Right() * (ndcX * tanHalf * w / h) + t.Up() * (ndcY * tanHalf) + t.Forward();
    return {t.Position(), dir.Normalized()};
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    for (Camera* c : ActiveScene().FindObjectsOfType<Camera>())
        if (c->Enabled()) return c;
    return nullptr;
}

}  // namespace hw
