#pragma once
// Keeps the main camera at a fixed offset from a named object (the hero) and never turns it.
//
// Expects of its object: the camera. Settings: the name of the object to follow, and either
// an automatic offset (measured from the camera's pose when the target is first found, slid
// over the ground only if that would leave the target out of the screen) or a fixed one. Until the target exists the camera draws nothing and the lookup repeats every
// frame. Other behaviours take the camera over by disabling this component; enabling it again
// snaps the camera back to target + offset in the next frame.
//
// A shake (explosions, boss hits) jolts the camera about its place for a moment on real time,
// so it still shakes through a hit pause; it never turns the camera, and it does nothing while
// the player has asked for calm effects.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class CameraFollowTo : public Component {
public:
    void SetObjectNameToFollow(std::string name) { _objectNameToFollow = std::move(name); }
    // A fixed offset (camera position - target position) instead of the measured one.
    void SetDistance(const Vec3& distance) {
        _autoDistance = false;
        _distance = distance;
    }

    void Setup();

    Vec3 Distance() const { return _distance; }
    bool HasTarget() const { return static_cast<bool>(_to); }

    // 0..1: how hard (1 is about a tenth of a cell at its peak); shakes add up to 1.
    void Shake(float strength);
    // The scene's follow camera shakes, if there is one.
    static void ShakeCamera(float strength);
    float Trauma() const { return _trauma; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetRendering(bool enabled);
    void KeepTargetInView();

    Ref<GameObject> _to;
    std::string _objectNameToFollow;
    bool _autoDistance = true;
    Vec3 _distance;
    float _trauma = 0;
    float _shakeTime = 0;
};

}  // namespace hw
