#pragma once
// Where the range's targets come from.
//
//   ShootingRangeSpawnerActivatableObjectController  a target of the activation network that
//       answers only its own number: it sends one target, SpawnOffset from itself, turned as
//       it is (so the target moves towards the spawner's left; turned 180 degrees it starts
//       four cells to the left of the spawner and crosses to the right)
//   ShootingRangeSpawnerNonStop  sends a target every RepeatInterval seconds, the first after
//       FirstDelay, NonStopOffset from itself: practice targets that never end
//
// Expects: the target template (ShootingRangeTargetController on its root), set per object.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/puzzle/ActivatableObjectController.h"

namespace hw {

class ShootingRangeSpawnerActivatableObjectController : public ActivatableObjectController {
public:
    static constexpr Vec3 SpawnOffset{-4, 0, 0};

    // Tuning of the template.
    void SetTargetTemplate(std::string name) { _targetTemplate = std::move(name); }
    void SetNumber(int number) { _number = number; }
    int Number() const { return _number; }

    void Activate(int number) override;
    GameObject* SpawnTarget();

private:
    std::string _targetTemplate;
    int _number = 1;
};

class ShootingRangeSpawnerNonStop : public Component {
public:
    static constexpr Vec3 NonStopOffset{0, 0, 3};
    static constexpr float FirstDelay = 1.0f;
    static constexpr float RepeatInterval = 3.0f;

    void SetTargetTemplate(std::string name) { _targetTemplate = std::move(name); }
    GameObject* SpawnTarget();

protected:
    void Start() override;

private:
    std::string _targetTemplate;
};

}  // namespace hw
