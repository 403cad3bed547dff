#include "game/combat/LaserAttackAbility.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/CombatRay.h"
#include "game/combat/DamageableObject.h"

namespace hw {

void LaserAttackAbility::SetBeamTemplates(std::string lineTemplate, std::string start, std::string end) {
    beamLineTemplate = std::move(lineTemplate);
    beamStartTemplate = std::move(start);
    beamEndTemplate = std::move(end);
}

Transform& LaserAttackAbility::Emitter() const {
    return beamStarPoint ? beamStarPoint->transform() : transform();
}

void LaserAttackAbility::Attack(GameObject* target) {
    AttackAbility::Attack(target);
    CreateLaser();
}

void LaserAttackAbility::CreateLaser() {
    // A beam still on (a cooldown set shorter than the duration) is replaced, not leaked.
    RemoveBeam();
    _currentLaserDamageDelay = 0.0f;
    _active = true;
    // The clock that timed calls count, also when the beam starts inside a fixed step.
    _beamOffTime = Runtime::Current().GetClock().time + _duration;
    Invoke("Deactivate", _duration, [this] { Deactivate(); });
    auto create = [](const std::string& name) {
        return name.empty() ? nullptr : Instantiate(name, Vec3::Zero(), Quat::Identity());
    };
    beamStart.Reset(create(beamStartTemplate));
    beamEnd.Reset(create(beamEndTemplate));
    beam.Reset(create(beamLineTemplate));
    line.Reset(beam ? beam->GetComponentInChildren<LineRenderer>(true) : nullptr);
    UpdateLaser();
}

void LaserAttackAbility::Update() {
    AttackAbility::Update();
    if (!_active) return;
    // The timed switch-off runs after the frame updates, and the clock sums frame times that
    // may land a rounding short of it: in the frame the beam goes out it must not hurt.
    if (Runtime::Current().GetClock().time + ReadyTolerance >= _beamOffTime) {
        Deactivate();
        return;
    }
    UpdateLaser();
}

void LaserAttackAbility::UpdateLaser() {
    if (_currentLaserDamageDelay > 0.0f) _currentLaserDamageDelay -= Time::DeltaTime();
    const Transform& emitter = Emitter();
    const Vec3 start = emitter.Position();
    RaycastHit hit;
    if (!CombatRay::Cast(gameObject(), start, emitter.Forward(), BeamLength, _mask, hit)) return;
    if (_currentLaserDamageDelay <= 0.0f) {
        if (auto* health = hit.Collider->gameObject().GetComponentInParent<DamageableObject>()) {
            _currentLaserDamageDelay = _laserDamageDelayMax;
            health->SetDamage(_damage);
        }
    }
    ShootBeamInDir(start, hit.Point - start);
}

void LaserAttackAbility::ShootBeamInDir(const Vec3& start, const Vec3& dir) {
    if (beamStart) beamStart->transform().SetPosition(start);
    RaycastHit hit;
    const Vec3 end = CombatRay::Cast(gameObject(), start, dir, DrawLength, CombatRay::DefaultLayers, hit)
                         ? hit.Point - dir.Normalized() * beamEndOffset
                         : transform().Position() + dir * MissLength;
    if (beamEnd) beamEnd->transform().SetPosition(end);
    if (beamStart && beamEnd) {
        beamStart->transform().LookAt(end);
        beamEnd->transform().LookAt(start);
    }
    if (!line) return;
    line->SetPositions({start, end});
    if (const auto& material = line->Material()) {
        material->TextureScale = {Vec3::Distance(start, end) / textureLengthScale, 1.0f};
        material->TextureOffset.x -= textureScrollSpeed * Time::DeltaTime();
    }
}

void LaserAttackAbility::Deactivate() {
    _active = false;
    RemoveBeam();
}

void LaserAttackAbility::RemoveBeam() {
    CancelInvoke("Deactivate");
    Destroy(beamStart.Get());
    Destroy(beamEnd.Get());
    Destroy(beam.Get());
    beamStart.Reset();
    beamEnd.Reset();
    beam.Reset();
    line.Reset();
}

// An emitter that goes mid-beam takes its beam with it.
void LaserAttackAbility::OnDestroy() { RemoveBeam(); }

}  // namespace hw
