#pragma once
// The logic of the room on screen. The room builder hands it the level once the room, its
// doors, its light and the hero exist (SetupRoom); it applies the saved world state (cleared
// rooms stay cleared, taken chests show open, dark rooms start dark), counts the enemies, opens
// what waits for the last enemy's death, records cleared rooms and picks the music.
//
// One per "GameScene", found by a scene search by type. It does nothing at start or per frame.
// Expects of the scene: the main camera (SetMainCamera, else the scene's main camera). The
// puzzles that it restores are found through RoomPuzzles.h, the room's own chests and the
// hero's detector through RoomParts.h. The puzzles reach it as their PuzzleRoom.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/CombatParts.h"
#include "game/level/LevelData.h"
#include "game/level/LevelTheme.h"
#include "game/puzzle/RoomPuzzles.h"

namespace hw {

class Camera;
class DoorController;

class RoomController : public Component, public EnemyDeathListener, public PuzzleRoom {
public:
    // The room's doors in build order; the builder replaces the list and fills it.
    std::vector<Ref<DoorController>> Doors;
    // The level's hideActiveObjects, taken while the room is not yet cleared.
    bool ObjectsLocked = false;

    void SetMainCamera(Camera* camera);
    GameObject* MainLightObject() const { return _mainLightObject.Get(); }
    void SetMainLightObject(GameObject* light) { _mainLightObject.Reset(light); }

    void SetupRoom(const LevelData& level);
    void ActivateRoomAndSave() override;
    void EnemyDead() override;
    void SaveRoom();
    void EnableLightning(bool enable) override;
    static bool IsCurrentRoomIsBossRoom();
    bool ActivateFloor();
    bool SolvePuzzles();
    void UnlockDoors();
    void ActivateElecticGenerator(bool full = false);
    void ActivateCollectable();
    void PlayThemeMusic();
    void PlayBossMusic();

    void SetUsableDetectorEnabled(bool enabled) override;
    bool FirstDoorOpened() const override;

    int EnemiesCount() const { return _enemiesCount; }
    LevelTheme RoomTheme() const { return _roomTheme; }

private:
    void SetupSupportRoom();
    void RemoveEnemies();
    int CountEnemies() const;

    Ref<Camera> _mainCamera;
    int _enemiesCount = 0;
    LevelTheme _roomTheme = LevelTheme::None;
    Ref<GameObject> _mainLightObject;
    // Only during SetupRoom: enemies already asked to go.
    std::vector<GameObject*> _removedEnemies;
};

}  // namespace hw
