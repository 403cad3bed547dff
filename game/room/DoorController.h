#pragma once
// One door of the room: its state, its look and the room behind it.
//
// Expects of its object (the door template builds it so): an Animator among its children with
// the states "Lock", "Openning" and "Open" (the open states clear the doorway, so the locked
// collider goes with them); a trigger area tagged "Door" on this object or a child. Set by the
// template: the locked collider, the rubble of a bomb lock, the two lamps, the silver and gold
// meshes and the renderer that shows them.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/DoorStatus.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class DoorController : public Component {
public:
    GridPoint DestinationRoomCoordinate;
    hw::DoorStatus DoorStatus = hw::DoorStatus::Opened;

    // Tuning of the door template.
    void SetLockedCollider(GameObject* object) { _lockedCollider.Reset(object); }
    void SetBombLockedObject(GameObject* object) { _bombLockedObject.Reset(object); }
    void SetOpenLight(GameObject* light) { _openLight.Reset(light); }
    void SetClosedLight(GameObject* light) { _closedLight.Reset(light); }
    void SetLockedMeshes(std::shared_ptr<Mesh> silver, std::shared_ptr<Mesh> gold) {
        _lockedSilverMesh = std::move(silver);
        _lockedGoldMesh = std::move(gold);
    }
    void SetMeshFilter(MeshRenderer* renderer) { _meshFilter.Reset(renderer); }

    GameObject* LockedCollider() const { return _lockedCollider.Get(); }
    GameObject* BombLockedObject() const { return _bombLockedObject.Get(); }
    MeshRenderer* MeshFilter() const { return _meshFilter.Get(); }

    void Lock(hw::DoorStatus doorStatus);
    void UnlockWithAnimation();
    // Opens the door for good: the world record's special door between the rooms is opened and saved.
    void UnlockWithAnimationAndSave();
    void UnlockInstantly();
    void UpdateLight();
    bool IsLocked() const { return DoorStatus != hw::DoorStatus::Opened; }

private:
    void Unlock(const char* state);
    void AttachUsable(GameObject* object, LevelObjectType type);
    void Play(const char* state);

    Ref<GameObject> _lockedCollider;
    Ref<GameObject> _bombLockedObject;
    Ref<GameObject> _openLight;
    Ref<GameObject> _closedLight;
    std::shared_ptr<Mesh> _lockedSilverMesh;
    std::shared_ptr<Mesh> _lockedGoldMesh;
    Ref<MeshRenderer> _meshFilter;
};

}  // namespace hw
