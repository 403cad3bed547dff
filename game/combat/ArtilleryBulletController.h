#pragma once
// A shell that arcs onto a floor point: it covers the level distance in `durationMax`
// seconds, rising for the first half of the flight and sinking for the second, and keeps
// sinking until it touches something (normally the floor), where it explodes.

#include <string>

#include "game/combat/BulletController.h"

namespace hw {

class ArtilleryBulletController : public BulletController {
public:
    void SetDefaultChangeHeightSpeed(float speed) { _defaultChangeHeightSpeed = speed; }
    void SetDurationMax(float seconds) { _durationMax = seconds; }
    // The landing-area marker; it removes itself (its template's own lifetime).
    void SetAreaToDrawTemplate(std::string templateName) { _areaToDrawTemplate = std::move(templateName); }

    void SetTargetPosition(const Vec3& position) override;
    void Move(float moveDistance) override;

    Vec3 TargetPoint() const { return _targetPosition; }

private:
    float _defaultChangeHeightSpeed = 7.0f;
    float _durationMax = 1.0f;
    std::string _areaToDrawTemplate;
    float _currentChangeHeightSpeed = 0.0f;
    Vec3 _targetPosition;
    float _currentDuration = 0.0f;
};

}  // namespace hw
