#include "game/room/MagnetizedObjectController.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

void MagnetizedObjectController::Start() { _tr = &transform(); }

void MagnetizedObjectController::MagnetTo(Transform& to) {
    _to.Reset(&to.gameObject());
    _magnetized = true;
    // Disabled at once so that later contacts of this very step find nothing to catch; the
    // components themselves go at the end of the frame.
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true)) {
        collider->SetEnabled(false);
        Destroy(collider);
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetEnabled(false);
        Destroy(body);
    }
}

void MagnetizedObjectController::Update() {
    if (!_to) return;
    Transform& own = _tr ? *_tr : transform();
    const Vec3 position = own.Position();
    const Vec3 target = _to->transform().Position();
    const float dist = Vec3::Distance(position, target);
    const float step = Time::DeltaTime() * c_speed;
    if (dist > step)
        own.SetPosition(Vec3::Lerp(position, target, step / dist));
    else
        Destroy(&gameObject());
}

}  // namespace hw
