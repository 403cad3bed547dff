#include "game/presentation/CameraFollowTo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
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
    if (_autoDistance) _distance = transform().Position() - target->transform().Position();
    if (_autoDistance) KeepTargetInView();
    SetRendering(true);
}

// The scene's camera pose frames the room; a hero who starts far from its middle (the tall
// room's spawn point) would be followed off the screen for good. Only then is the offset slid
// over the ground so that he stands inside the screen, clear of its edges and of the HUD.
void CameraFollowTo::KeepTargetInView() {
    auto* camera = GetComponent<Camera>();
    if (!camera || !_to) return;
    Vec2 screen = UI::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) screen = {1280, 720};
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    const Vec3 target = _to->transform().Position();
    const Vec3 at = camera->WorldToScreenPoint(target, width, height);
    const float fx = at.x / screen.x, fy = at.y / screen.y;
    if (at.z > 0 && fx >= 0.08f && fx <= 0.92f && fy >= 0.1f && fy <= 0.88f) return;
    const float x = std::clamp(at.z > 0 ? fx : 0.5f, 0.25f, 0.75f) * screen.x;
    const float y = std::clamp(at.z > 0 ? fy : 0.5f, 0.3f, 0.62f) * screen.y;
    const ViewRay ray = camera->ScreenPointToRay(x, y, width, height);
    if (ray.Direction.y > -0.05f) return;
    const float t = (target.y - ray.Origin.y) / ray.Direction.y;
    const Vec3 seen = ray.Origin + ray.Direction * t;
    _distance.x += target.x - seen.x;
    _distance.z += target.z - seen.z;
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
        const float size = 0.12f * _trauma * _trauma;
        jolt = {size * std::sin(_shakeTime * 71.0f), size * 0.6f * std::sin(_shakeTime * 53.0f + 1.3f),
                size * std::sin(_shakeTime * 61.0f + 2.1f)};
        _trauma = std::max(0.0f, _trauma - Time::UnscaledDeltaTime() * 2.5f);
    }
    transform().SetPosition(_to->transform().Position() + _distance + jolt);
}

void CameraFollowTo::Shake(float strength) {
    if (strength <= 0 || EffectsSetting::Calm()) return;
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
