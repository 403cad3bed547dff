/*
 * Casts a short ray each frame and remembers the first usable object it meets, so that the HUD's
 * buttons have a target. Update refreshes that reference and the buttons together; Use and Take
 * never look for themselves but act on what the last Update saw. Disabling the component drops the
 * reference.
 */
#include "game/platform/PrefStore.h"
#include "game/room/UsableObjectsDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/display/Hud.h"
#include "game/platform/Localizer.h"
#include "game/room/UsableObjectController.h"
#include "game/state/Inventory.h"

namespace hw {

void UsableObjectsDetector::Start() {
    _interfaceController = gameObject().GetScene().FindObjectOfType<Hud>();
    _tr = &transform();
    if (Transform* body = transform().Find("Body")) _body.Reset(&body->gameObject());
}

// Walks the hits in the order given, so it relies on the nearest coming first. With a plain
// trigger at 0.2 and a chest at 0.4 the chest is returned; a wall at 0.3 would end the search
// before it.
UsableObjectController* UsableObjectsDetector::Look() const {
    PhysicsWorld* world = Runtime::Current().FindService<PhysicsWorld>();
    if (!world || !_tr) return nullptr;
    Vec3 forward = _body ? _body->transform().Forward() : _tr->Forward();
    Vec3 origin = _tr->Position() + Vec3{0, RayHeight, 0};
    for (const RaycastHit& hit :
         world->RaycastAll(origin, forward, c_Distance, _mask, false)) {
        const Transform& t = hit.Collider->transform();
        // The hero's own solid colliders would otherwise end the search at once.
        if (&t == _tr || t.IsChildOf(*_tr)) continue;
        // Asked before the trigger test, so a usable object counts whether its collider is solid
        // or a trigger, and the collider may sit on a child.
        if (auto* usable = t.gameObject().GetComponentInParent<UsableObjectController>()) return usable;
        if (!hit.Collider->IsTrigger()) return nullptr;
    }
    return nullptr;
}

void UsableObjectsDetector::Update() {
    UsableObjectController* usable = Look();
    if (usable) {
        if (_interfaceController) {
            if (usable->Price <= 0)
                _interfaceController->SetUseButtonActive(true, Localizer::Get("Use"));
            else
                _interfaceController->SetBuyButtonActive(true, usable->Price);
            _interfaceController->SetTakeButtonActive(true);
        }
        _currentUsableObject.Reset(usable);
        return;
    }
    if (_interfaceController) _interfaceController->HideAllInteractionButtons();
    _currentUsableObject.Reset(nullptr);
}

void UsableObjectsDetector::OnDisable() {
    // In the dark nothing is offered.
    if (_interfaceController && _currentUsableObject) _interfaceController->HideAllInteractionButtons();
    // Update no longer runs while disabled, so a kept reference would let Use act on a stale
    // object.
    _currentUsableObject.Reset(nullptr);
}

void UsableObjectsDetector::Use() {
    if (UsableObjectController* usable = _currentUsableObject.Get())
        usable->Use();
    else
        Log::Info("Nothing to use");
}

void UsableObjectsDetector::Take() {
    UsableObjectController* usable = _currentUsableObject.Get();
    if (!usable) {
        Log::Info("Nothing to use");
        return;
    }
    const LevelObjectType type = usable->Type;
    GameObject* object = &usable->gameObject();
    // Dropped before the removal, so a second press before the next Update finds nothing; type and
    // object were read out first for the steps below.
    _currentUsableObject.Reset(nullptr);
    auto* grid = gameObject().GetScene().FindObjectOfType<RoomObjectGrid>();
    if (!grid) return;
    // The room without the object and the inventory with it are one change.
    PrefStore::Group change;
    // Only what the builder's grid held comes back as an item: a lock taken off a door, or an
    // object under a hatch, would otherwise give an item on every press.
    if (grid->RemoveObject(object)) Inventory::GetInstance().AddItem(type, 1);
}

}  // namespace hw
