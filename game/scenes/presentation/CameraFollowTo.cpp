#include "game/scenes/presentation/CameraFollowTo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace hw {

void CameraFollowTo::Start() {
    SetRendering(false);
    Setup();
}

void CameraFollowTo::Setup() {
    if (_to) return;
    GameObject* target = gameObject().GetScene().Find(_objectNameToFollow);
    if (!target) return;
    _to.Reset(target);
    if (_autoDistance) _distance = transform().Position() - target->transform().Position();
    SetRendering(true);
}

// After the frame's updates, so the camera shows where the target ended up this frame.
void CameraFollowTo::LateUpdate() {
    if (!_to) {
        Setup();
        return;
    }
    transform().SetPosition(_to->transform().Position() + _distance);
}

void CameraFollowTo::SetRendering(bool enabled) {
    if (auto* camera = GetComponent<Camera>()) camera->SetEnabled(enabled);
}

}  // namespace hw
