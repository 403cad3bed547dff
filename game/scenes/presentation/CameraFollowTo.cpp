/*
 * Holds its object at a fixed offset from a target found by name and adds a fading wobble when
 * shaken. The camera stays off until Setup() finds the target; while there is none, LateUpdate()
 * searches again each frame and starts following on the frame after it succeeds.
 */
#include "game/scenes/presentation/CameraFollowTo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/platform/EffectsSetting.h"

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
    // Keeps whatever offset the two objects have at the moment the target is found.
    if (_autoDistance) _distance = transform().Position() - target->transform().Position();
    SetRendering(true);
}

// After the frame's updates, so the camera shows where the target ended up this frame.
void CameraFollowTo::LateUpdate() {
    if (!_to) {
        Setup();
        return;
    }
    Vec3 jolt = Vec3::Zero();
    if (_trauma > 0) {
        // Smooth, quick wobbles whose size falls with the square of the trauma left.
        _shakeTime += Time::UnscaledDeltaTime();
        // Trauma 1 gives a size of 0.12, trauma 0.5 only 0.03. It drains by 2.5 a second, so a
        // full shake lasts 0.4 s, in unscaled time so that slowed game time does not stretch it.
        const float size = 0.12f * _trauma * _trauma;
        jolt = {size * std::sin(_shakeTime * 71.0f), size * 0.6f * std::sin(_shakeTime * 53.0f + 1.3f),
                size * std::sin(_shakeTime * 61.0f + 2.1f)};
        _trauma = std::max(0.0f, _trauma - Time::UnscaledDeltaTime() * 2.5f);
    }
    transform().SetPosition(_to->transform().Position() + _distance + jolt);
}

void CameraFollowTo::Shake(float strength) {
    if (strength <= 0 || EffectsSetting::Calm()) return;
    // Shakes add up to a limit of 1: 0.7 followed at once by 0.6 gives 1, not 1.3.
    _trauma = std::min(1.0f, _trauma + strength);
}

void CameraFollowTo::ShakeCamera(float strength) {
    if (!Runtime::HasCurrent()) return;
    if (CameraFollowTo* follow = ActiveScene().FindObjectOfType<CameraFollowTo>()) follow->Shake(strength);
}

void CameraFollowTo::SetRendering(bool enabled) {
    if (auto* camera = GetComponent<Camera>()) camera->SetEnabled(enabled);
}

}  // namespace hw
