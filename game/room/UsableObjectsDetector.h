#pragma once
// The hero's look-ahead for usable objects. Every frame a ray from the hero's position raised
// by 0.3 along the facing of its child "Body", at most c_Distance long, finds the object in
// front: the HUD then offers Use (Price 0 or less) or Buy (with the price). Nothing in front
// hides both. Use and Take (the HUD's buttons, keys E and T) act on that object.
//
// The ray looks through trigger areas that are not usable (the hero's own collectors, door
// entries) and stops at the first solid thing.
//
// Expects of its object: the hero's child "Body". The scene provides the Hud and the room
// builder's RoomObjectGrid (for Take); both are optional.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/room/RoomParts.h"

namespace hw {

class Hud;
class Transform;
class UsableObjectController;

class UsableObjectsDetector : public Component, public RoomUsableDetector {
public:
    static constexpr float c_Distance = 0.6f;
    static constexpr float RayHeight = 0.3f;

    void Use();
    // Puts the object in front into the inventory and takes it out of the room. Only objects
    // the room builder placed can be taken: a door's lock or an object under a hatch stays,
    // and gives nothing.
    void Take();

    UsableObjectController* CurrentUsableObject() const { return _currentUsableObject.Get(); }
    // Tuning of the template: the layers the look-ahead sees; the default ray layers unless set.
    void SetMask(uint32_t mask) { _mask = mask; }
    uint32_t Mask() const { return _mask; }
    void SetDetectorEnabled(bool enabled) override { SetEnabled(enabled); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    UsableObjectController* Look() const;

    Hud* _interfaceController = nullptr;
    Ref<UsableObjectController> _currentUsableObject;
    Transform* _tr = nullptr;
    Ref<GameObject> _body;
    uint32_t _mask = PhysicsWorld::DefaultRaycastLayers;
};

}  // namespace hw
