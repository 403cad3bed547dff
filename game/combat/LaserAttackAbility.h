#pragma once
// A damaging beam held for the ability's duration. Each frame the beam leaves the emitter
// point along its forward axis (20 units, against `mask`); what it hits loses `damage` at
// once and then every 0.5 s while it stays in the beam. The drawn beam ends at the first
// obstacle along the way and its texture scrolls. A frame in which the beam hits nothing
// keeps the last drawing and hurts nobody. The beam is on for exactly the duration: the frame
// in which it goes out draws and hurts nothing.
//
// The cooldown must be no shorter than the duration, so that beams never overlap.
// Expects: the three beam templates (the line's object carries a LineRenderer) and the
// emitter point; without an emitter point the beam leaves the ability's own object.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"

namespace hw {

class LineRenderer;

class LaserAttackAbility : public AttackAbility {
public:
    static constexpr float BeamLength = 20.0f;
    static constexpr float DrawLength = 10.0f;
    static constexpr float MissLength = 100.0f;
    static constexpr float beamEndOffset = 0.0f;
    static constexpr float textureScrollSpeed = 8.0f;
    static constexpr float textureLengthScale = 3.0f;
    static constexpr float _laserDamageDelayMax = 0.5f;

    // Tuning of the template.
    void SetDamage(int damage) { _damage = damage; }
    void SetMask(uint32_t mask) { _mask = mask; }
    uint32_t Mask() const { return _mask; }
    void SetBeamTemplates(std::string line, std::string start, std::string end);
    void SetBeamStarPoint(GameObject* point) { beamStarPoint.Reset(point); }

    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    void CreateLaser();
    void UpdateLaser();
    void ShootBeamInDir(const Vec3& start, const Vec3& dir);
    void Deactivate();

    bool Active() const { return _active; }
    LineRenderer* Line() const { return line.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Transform& Emitter() const;
    void RemoveBeam();

    int _damage = 1;
    uint32_t _mask = 0xffffffffu;
    std::string beamLineTemplate;
    std::string beamStartTemplate;
    std::string beamEndTemplate;
    Ref<GameObject> beamStarPoint;
    Ref<GameObject> beamStart;
    Ref<GameObject> beamEnd;
    Ref<GameObject> beam;
    Ref<LineRenderer> line;
    bool _active = false;
    // Scaled time at which the beam goes out, the due time of its Deactivate.
    double _beamOffTime = 0.0;
    float _currentLaserDamageDelay = 0.0f;
};

}  // namespace hw
