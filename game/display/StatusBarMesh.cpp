#include "game/display/StatusBarMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace hw {

void StatusBarMesh::SetValue(float currentValue, int maxValue) { Show(Fraction(currentValue, maxValue)); }
void StatusBarMesh::SetInitialValue(float currentValue, int maxValue) {
    Show(Fraction(currentValue, maxValue));
    // Built the moment its holder is first hurt: it faces the camera from its first frame.
    FaceCamera();
}

void StatusBarMesh::Show(float fraction) {
    _fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (Transform* fill = transform().Find("Fill")) {
        Vec3 scale = fill->LocalScale();
        scale.x = std::max(_fraction, 1e-3f);
        fill->SetLocalScale(scale);
        Vec3 at = fill->LocalPosition();
        at.x = -(1.0f - _fraction) * Width * 0.5f;  // the left end stays put
        fill->SetLocalPosition(at);
    }
    // Only a hurt holder shows its bar.
    for (Transform* child : transform().Children()) child->gameObject().SetActive(_fraction < 1.0f);
}

void StatusBarMesh::LateUpdate() { FaceCamera(); }

void StatusBarMesh::FaceCamera() {
    if (Camera* camera = Camera::Main()) transform().SetRotation(camera->transform().Rotation());
}

}  // namespace hw
