#include "game/combat/ArtilleryBulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {

void ArtilleryBulletController::SetTargetPosition(const Vec3& position) {
    _targetPosition = position;
    const Vec3 from = transform().Position();
    const Vec3 level{position.x, from.y, position.z};
    // A zero flight time would divide by zero; such a shell lands at once instead.
    Speed = _durationMax > 0.0f ? Vec3::Distance(from, level) / _durationMax : 0.0f;
    if (!_areaToDrawTemplate.empty())
        if (GameObject* marker = Instantiate(_areaToDrawTemplate, {position.x, 0.0f, position.z}, Quat::Identity()))
            marker->transform().SetLocalScale(Vec3::One() * _explosionRange);
}

void ArtilleryBulletController::Move(float moveDistance) {
    _currentDuration += Time::DeltaTime();
    const float progress = _durationMax > 0.0f ? _currentDuration / _durationMax : 1.0f;
    _currentChangeHeightSpeed = _defaultChangeHeightSpeed * (1.0f - 2.0f * progress);
    Transform& tr = transform();
    Vec3 position = tr.Position();
    position = Vec3::MoveTowards(position, {_targetPosition.x, position.y, _targetPosition.z}, moveDistance);
    // The height follows the fixed step so the arc's shape does not depend on the frame rate.
    position.y += _currentChangeHeightSpeed * Time::FixedDeltaTime();
    tr.SetPosition(position);
}

}  // namespace hw
