#pragma once
// A chest: Use gives its content (by Type, see UsableObjectController), then ActivateChest
// opens it for good: the sparkle shows, the lid flies off, the chest stops being usable and
// the room's collectable is recorded as taken, so every chest of the room shows opened on the
// next visit.
//
// Expects of its object: a trigger collider on its own object (what the hero's look-ahead
// finds); set by the template: the lid and the sparkle (inactive until opened).

#include "engine/core/Ref.h"
#include "game/room/RoomParts.h"
#include "game/room/UsableObjectController.h"

namespace hw {

class ChestUsableObjectController : public UsableObjectController, public RoomChest {
public:
    // Tuning of the template.
    void SetParticle(GameObject* particle) { _particle.Reset(particle); }
    // The lid and the size of the box it flies off as.
    void SetTop(GameObject* top, Vec3 size) {
        _top.Reset(top);
        _topSize = size;
    }
    GameObject* Top() const { return _top.Get(); }
    GameObject* Particle() const { return _particle.Get(); }

    void ActivateChest() override;
    // Records the current room's collectable as taken and saves the world record.
    void SaveChestActivated();

    LevelObjectType ChestType() const override { return Type; }
    void SetAlreadyActivated() override;

private:
    void RemoveTriggers();

    Ref<GameObject> _particle;
    Ref<GameObject> _top;
    Vec3 _topSize{0.8f, 0.15f, 0.6f};
};

}  // namespace hw
