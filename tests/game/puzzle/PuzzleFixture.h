#pragma once
// Two stages for the puzzles.
//
// PuzzleFixture: a bare scene with physics and the game's own templates (buttons, floors,
// the ball, columns, machines are built as the rooms build them), a room that records what the
// puzzles ask of it, walls and projectiles to put where a test needs them, and targets that
// record the numbers they receive.
//
// PuzzleRoomFixture: the real "GameScene" over the puzzle fixture rooms (tests/data/puzzles),
// with its hero, camera, HUD, messages and room controller.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/BulletController.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/puzzle/ActivatableObjectController.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "tests/game/room/RoomFixture.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

inline constexpr float PuzzleFrame = 0.02f;

// The room as the puzzles see it, recording their requests.
class TestRoom : public Component, public PuzzleRoom {
public:
    int Activations = 0;
    std::vector<bool> Lighting;
    std::vector<bool> Detector;
    bool DoorOpened = false;
    void ActivateRoomAndSave() override { ++Activations; }
    void EnableLightning(bool enable) override { Lighting.push_back(enable); }
    void SetUsableDetectorEnabled(bool enabled) override { Detector.push_back(enabled); }
    bool FirstDoorOpened() const override { return DoorOpened; }
};

// A target that keeps every number it is activated with.
class TestTarget : public ActivatableObjectController {
public:
    std::vector<int> Numbers;
    void Activate(int logicNumber) override { Numbers.push_back(logicNumber); }
};

class PuzzleFixture : public ::testing::Test {
protected:
    PuzzleFixture() {
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        Inventory::FullReset();
        Random::Seed(11);
        runtime.Service<PhysicsWorld>();
        RegisterTemplates(runtime);
        room = scene.CreateObject("RoomController")->AddComponent<TestRoom>();
    }
    ~PuzzleFixture() override { GameData::DropCaches(); }

    void Frame() { runtime.Tick(PuzzleFrame); }
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / PuzzleFrame)); i < n; ++i) Frame();
    }

    // A cell object built from its template, at a cell centre and turned like a level's cell.
    GameObject* Build(LevelObjectType type, const Vec3& at, float yaw = 0) {
        GameObject* object = runtime.Instantiate(LevelObjectTypeName(type));
        Vec3 p = object->transform().Position();
        object->transform().SetPosition({at.x, p.y, at.z});
        object->transform().Rotate({0, yaw, 0});
        return object;
    }
    // A solid static box on the default layer, like walls and blocks.
    GameObject* Wall(const Vec3& centre, const Vec3& size) {
        GameObject* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition(centre);
        wall->AddComponent<BoxCollider>()->SetSize(size);
        return wall;
    }
    // The hero's pistol shot at `at`, flying along `direction`.
    BulletController* Shot(const Vec3& at, const Vec3& direction, const std::string& templateName = "PistolShot1Color0") {
        GameObject* object = runtime.Instantiate(templateName, at, Quat::Identity());
        auto* shot = object->GetComponent<BulletController>();
        shot->FriendlyTag = "Player";
        shot->MaxDistance = 30;
        shot->SetVector(direction);
        return shot;
    }
    template <class T>
    T* Find() const {
        return scene.FindObjectOfType<T>();
    }

    LogRecorder log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    TestRoom* room = nullptr;
};

class PuzzleRoomFixture : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        Inventory::FullReset();
        Random::Seed(11);
        Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/puzzles");
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f))); }
    template <class T>
    T* Find() {
        return scene().FindObjectOfType<T>();
    }
};

}  // namespace hw::test
