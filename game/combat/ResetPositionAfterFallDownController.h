#pragma once
// Brings the hero back after a fall through a hole in the floor.
//
// While the hero walks on floor it remembers the last safe position (floor under the hero and
// 0.4 ahead of its facing). When the hero sinks below the floor level with no floor under it:
// the "Falling" message, the fall animation, the camera stops following, one health point is
// lost and, if the hero lives, it stands on the last safe position 1.5 s later.
//
// Expects of its object: the hero (PlayerController, DamageableObject, Rigidbody, an Animator
// among its children). Settings: the floor layers and the turning body (child "Body"). The
// scene's CameraFollowTo and UIMessageSystem are used when present.
//
// A fall that takes the last health point schedules nothing; if the hero is then resurrected,
// the reset runs as soon as the hero is alive and in control again, so it never stays in the
// hole with the camera frozen.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class ResetPositionAfterFallDownController : public Component {
public:
    static constexpr float ResetDelay = 1.5f;
    // Below this height the hero may be falling.
    static constexpr float FallHeight = -0.05f;
    // The safe position also needs floor this far ahead of the facing.
    static constexpr float LookAhead = 0.4f;

    // Tuning of the hero's template.
    void SetMask(uint32_t layerMask) { _mask = layerMask; }
    uint32_t Mask() const { return _mask; }
    void SetRotationBody(GameObject* body) { _rotationBody.Reset(body); }

    void Check();
    void FallDown();
    void ResetPosition();

    Vec3 LastSavePosition() const { return _lastSavePosition; }
    bool Fallen() const { return _fallen; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // A ray 2 long from 1 above the point, straight down, floor layers only, triggers ignored.
    bool HasFloor(const Vec3& point) const;
    bool HeroIsBackInControl() const;
    void SetCameraFollow(bool enabled);

    uint32_t _mask = 1;
    Ref<GameObject> _rotationBody;
    Vec3 _lastSavePosition;
    bool _fallen = false;
};

}  // namespace hw
