/*
 * Brings a newly built room into line with the saved world, then follows the fight in it.
 * SetupRoom comes first: it takes one of three paths (support room, room recorded as activated,
 * room not yet activated), then counts the enemies that are left and starts the music. From then
 * on EnemyDead lowers that count and, once nothing is left, opens what waited for the fight, while
 * ActivateRoomAndSave opens and records the room without looking at the enemies. Scene parts are
 * searched for by type when needed, and absent ones are skipped.
 */
#include "game/room/RoomController.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossComputerController.h"
#include "game/combat/PlayerController.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/room/DoorController.h"
#include "game/room/RoomParts.h"
#include "game/state/GameData.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"

namespace hw {

namespace {
// The lit room's camera background: 46 / 255 grey.
constexpr float LitBackground = 0.1803922f;

// Casts sideways from a puzzle interface to the component that implements it, to reach
// transform(). The result is null for an object that is no Component; SolvePuzzles uses it
// unchecked, relying on the scene search to return components.
template <class T>
Component* AsComponent(T* part) {
    return dynamic_cast<Component*>(part);
}
}  // namespace

void RoomController::SetMainCamera(Camera* camera) { _mainCamera.Reset(camera); }

void RoomController::SetupRoom(const LevelData& level) {
    int room = GameData::GetCurrentRoomNumber();
    WorldData& world = WorldData::GetWorld();
    bool activated = world.IsRoomActivated(room);
    bool collected = world.IsCollectableActivated(room);
    // Stored before any branch, because PlayThemeMusic reads it and ActivateFloor may call that in
    // a boss room.
    _roomTheme = level.theme;

    if (room == KnownRooms::SupportRoom) {
        SetupSupportRoom();
    } else if (activated) {
        // Both results are kept in variables so that both calls run; joining the calls with ||
        // would leave the puzzle unsolved whenever a floor had opened.
        bool floor = ActivateFloor();
        bool puzzle = SolvePuzzles();
        UnlockDoors();
        // A cleared room with nothing to show for it keeps its guards.
        if (floor || puzzle || collected) RemoveEnemies();
        if (room == KnownRooms::FinalBossRoom) {
            for (FinalBossComputerController* computer : ActiveScene().FindObjectsOfType<FinalBossComputerController>())
                computer->TurnOff();
            if (collected) ActivateCollectable();
        } else if (room == KnownRooms::GeneratorRoom) {
            if (collected) {
                ActivateElecticGenerator(true);
                ActivateCollectable();
            } else {
                // The room is activated but its collectable is not taken: only the terminal shows
                // as on, and the room stays dark.
                ActivateElecticGenerator(false);
                EnableLightning(false);
            }
        } else if (collected) {
            ActivateCollectable();
        }
    } else {
        // Set on this path only. In an activated room it keeps its default of false, so guards
        // that stayed there open no floor when they die.
        ObjectsLocked = level.hideActiveObjects;
        if (KnownRooms::StartsDark(room)) {
            EnableLightning(false);
            // Nothing can be used in the dark until the generator runs.
            if (KnownRooms::NeedsGeneratorToUse(room)) SetUsableDetectorEnabled(false);
        }
        if (collected) ActivateCollectable();
    }

    // Must follow the branches above, since RemoveEnemies fills the list that CountEnemies leaves
    // out.
    _enemiesCount = CountEnemies();
    // These are raw pointers to objects about to be destroyed, so they must not be kept beyond
    // this call.
    _removedEnemies.clear();

    if (!activated && IsCurrentRoomIsBossRoom())
        PlayBossMusic();
    else
        PlayThemeMusic();
}

// Restores the two chest and floor pairs from their own flags instead of the room's activated
// state. A taken chest implies an open floor: with chest flag 1 and floor flag 0, the floor still
// opens.
void RoomController::SetupSupportRoom() {
    bool chest1 = GameData::GetData(DataKey::SupportRoomChestActivated1) == 1;
    bool chest2 = GameData::GetData(DataKey::SupportRoomChestActivated2) == 1;
    bool floor1 = chest1 || GameData::GetData(DataKey::SupportRoomFloorActivated1) == 1;
    bool floor2 = chest2 || GameData::GetData(DataKey::SupportRoomFloorActivated2) == 1;

    for (HiddenActivatableFloorController* floor : ActiveScene().FindObjectsOfType<HiddenActivatableFloorController>()) {
        if (floor1) floor->Activate(1);
        if (floor2) floor->Activate(2);
    }
    for (RoomChest* chest : ActiveScene().FindObjectsOfType<RoomChest>()) {
        LevelObjectType type = chest->ChestType();
        if ((chest1 && type == LevelObjectType::ChestHeartSupportDeveloper1) ||
            (chest2 && type == LevelObjectType::ChestHeartSupportDeveloper2))
            chest->SetAlreadyActivated();
    }
}

// Unlike EnemyDead, this also unlocks room-locked doors, shows no message and records the room
// even if nothing opened.
void RoomController::ActivateRoomAndSave() {
    ActivateFloor();
    UnlockDoors();
    SaveRoom();
}

// With two enemies counted, the first death leaves 1 and returns; the second leaves 0, announces
// the victory and opens the room. A death that was not counted at setup takes the number below
// zero: the message is skipped, but the unlocking below still runs.
void RoomController::EnemyDead() {
    --_enemiesCount;
    Log::Info("Enemies left: " + std::to_string(_enemiesCount));
    if (_enemiesCount > 0) return;
    // The player hears and reads that the fight is won, whatever it opens.
    if (_enemiesCount == 0) {
        if (UIMessageSystem* messages = ActiveScene().FindObjectOfType<UIMessageSystem>())
            messages->ShowSmallMessage(Localizer::Get("RoomCleared"));
        SoundController::Instance().SuccessBig();
    }

    Log::Info("activate room");
    bool changed = false;
    // Counts as a change even if ActivateFloor finds no floor, so such a room is recorded as
    // cleared.
    if (ObjectsLocked) {
        ActivateFloor();
        changed = true;
    }
    // Room-locked doors wait for the room's own mechanism.
    for (const Ref<DoorController>& door : Doors) {
        if (door && door->DoorStatus == DoorStatus::EnemiesLocked) {
            door->UnlockWithAnimation();
            changed = true;
        }
    }
    // A room whose last enemy opened nothing is not recorded as cleared.
    if (changed) {
        SaveRoom();
        SoundController::Instance().DoorOpen();
    }
}

void RoomController::SaveRoom() {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(GameData::GetCurrentRoomNumber());
    world.Save();
}

// False makes the room dark: ambient light at a tenth, no reflections, black background, main
// light off. The hero gets the opposite value, so the hero's own light is on exactly when the
// room's is off.
void RoomController::EnableLightning(bool enable) {
    if (Renderer* renderer = Runtime::Current().FindService<Renderer>()) {
        renderer->Settings().AmbientIntensity = enable ? 1.0f : 0.1f;
        renderer->Settings().ReflectionIntensity = enable ? 1.0f : 0.0f;
    }
    Camera* camera = _mainCamera ? _mainCamera.Get() : Camera::Main();
    if (camera)
        camera->BackgroundColor = enable ? Color{LitBackground, LitBackground, LitBackground, 1} : Color{0, 0, 0, 1};
    if (GameObject* light = _mainLightObject.Get()) light->SetActive(enable);
    if (PlayerController* hero = ActiveScene().FindObjectOfType<PlayerController>()) hero->EnableLightning(!enable);
}

bool RoomController::IsCurrentRoomIsBossRoom() { return KnownRooms::IsBossRoom(GameData::GetCurrentRoomNumber()); }

// Opens at most one floor per call and returns whether it found one. In a boss room the theme
// music replaces the boss music either way, because the switch comes before the search.
bool RoomController::ActivateFloor() {
    if (IsCurrentRoomIsBossRoom()) PlayThemeMusic();
    // An opened floor stays in the scene until the frame ends; it no longer counts.
    for (ActivatableFloorController* floor : ActiveScene().FindObjectsOfType<ActivatableFloorController>()) {
        if (floor->IsActivated()) continue;
        floor->Activate(0);
        return true;
    }
    return false;
}

// Restores one puzzle at most, without saving anything. The ball and button pair is tried first;
// if either is missing, the logic machine gets its turn.
bool RoomController::SolvePuzzles() {
    Scene& scene = ActiveScene();
    RoomPuzzleBall* ball = scene.FindObjectOfType<RoomPuzzleBall>();
    RoomFloorButton* button = scene.FindObjectOfType<RoomFloorButton>();
    if (ball && button) {
        Transform& ballTransform = AsComponent(ball)->transform();
        Vec3 at = AsComponent(button)->transform().Position();
        // Only x and z are taken from the button, so the ball keeps its height: a ball at y 0.5
        // and a button at (3, 0, 4) give (3, 0.5, 4).
        ballTransform.SetPosition({at.x, ballTransform.Position().y, at.z});
        button->ActivateOnlyVisual();
        ball->RemoveController();
        return true;
    }
    if (RoomLogicMachine* machine = scene.FindObjectOfType<RoomLogicMachine>()) {
        machine->FullyActivate(false);
        return true;
    }
    return false;
}

// Doors with another status, such as Hidden, are left alone. The doors are not saved from here.
void RoomController::UnlockDoors() {
    for (const Ref<DoorController>& door : Doors) {
        if (!door) continue;
        if (door->DoorStatus == DoorStatus::EnemiesLocked || door->DoorStatus == DoorStatus::RoomLocked)
            door->UnlockWithAnimation();
    }
}

void RoomController::ActivateElecticGenerator(bool full) {
    RoomElectricGenerator* generator = ActiveScene().FindObjectOfType<RoomElectricGenerator>();
    if (!generator) return;
    generator->TurnOnOnlyTerminalVisual();
    if (full) generator->TurnOnVisual();
}

void RoomController::ActivateCollectable() {
    for (RoomChest* chest : ActiveScene().FindObjectsOfType<RoomChest>()) chest->SetAlreadyActivated();
}

// A theme without a case of its own gets the storehouse music.
void RoomController::PlayThemeMusic() {
    MusicPlayer& music = MusicPlayer::Instance();
    switch (_roomTheme) {
        case LevelTheme::None: music.PlayBase(); break;
        case LevelTheme::Hall: music.PlayHall(); break;
        case LevelTheme::Garden: music.PlayGarden(); break;
        case LevelTheme::FinalBossDungeon: music.PlayFinalBossDungeon(); break;
        default: music.PlayStorehouse(); break;
    }
}

void RoomController::PlayBossMusic() { MusicPlayer::Instance().PlayBoss(); }

void RoomController::RemoveEnemies() {
    for (EnemyController* enemy : ActiveScene().FindObjectsOfType<EnemyController>()) {
        GameObject* object = &enemy->gameObject();
        // Noted because the destroyed object can still be found by CountEnemies within this frame.
        _removedEnemies.push_back(object);
        Destroy(object);
    }
}

// An enemy counts only if its own object has a DamageableObject. With three enemies found, one of
// them lacking it and one just removed, the result is 1.
int RoomController::CountEnemies() const {
    int count = 0;
    for (EnemyController* enemy : ActiveScene().FindObjectsOfType<EnemyController>()) {
        GameObject& object = enemy->gameObject();
        // Enemies removed a moment ago stay in the scene until the frame ends; they are gone.
        bool removed = std::find(_removedEnemies.begin(), _removedEnemies.end(), &object) != _removedEnemies.end();
        if (object.GetComponent<DamageableObject>() && !removed) ++count;
    }
    return count;
}

void RoomController::SetUsableDetectorEnabled(bool enabled) {
    for (RoomUsableDetector* detector : ActiveScene().FindObjectsOfType<RoomUsableDetector>())
        detector->SetDetectorEnabled(enabled);
}

// Looks at the first door the scene search returns, which need not be the first in Doors. False
// when there is no door.
bool RoomController::FirstDoorOpened() const {
    const DoorController* door = ActiveScene().FindObjectOfType<DoorController>();
    return door && door->DoorStatus == DoorStatus::Opened;
}

}  // namespace hw
