#pragma once
// A perspective camera. The first enabled camera on an active object renders the scene;
// disabling it turns its rendering off (with none enabled the frame is black).
//
// World convention: y up, +z forward, +x right; looking along +z, +x is on the right of the
// screen. Screen points are in pixels from the top-left corner.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace hw {

struct ViewRay {
    Vec3 Origin;
    Vec3 Direction;  // unit length
};

class Camera : public Component {
public:
    using IndexedAs = Camera;  // looked up every frame
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    Color BackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // x, y in pixels; z is the distance in front of the camera (negative: behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, int width, int height) const;
    ViewRay ScreenPointToRay(float x, float y, int width, int height) const;

    // The camera that renders the active scene, or none.
    static Camera* Main();
};

}  // namespace hw
