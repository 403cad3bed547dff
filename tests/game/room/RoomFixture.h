#pragma once
// A headless "GameScene" over the fixture levels: fresh store, fresh world state, the game's
// templates and scenes, and helpers to enter a room and let the build finish.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/builders/LevelBuilderGame.h"
#include "game/content/ContentTemplates.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/room/RoomController.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"
#include "tests/support/TestSupport.h"

namespace hw {

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/levels");
        _runtime = std::make_unique<Runtime>();
        _runtime->Service<PhysicsWorld>();
        RegisterTemplates(*_runtime);
        RegisterGameScenes(*_runtime);
    }
    void TearDown() override {
        _runtime.reset();
        Resources::SetLevelsOverride("");
        GameData::DropCaches();
    }

    // Stores the room and the way in, then loads "GameScene" and runs until the room stands.
    void Enter(GridPoint room, GridPoint transition = {0, 0}) {
        PrefStore& store = PrefStore::Instance();
        store.SetInt("room-x", room.x);
        store.SetInt("room-y", room.y);
        store.SetInt("room-transition-x", transition.x);
        store.SetInt("room-transition-y", transition.y);
        GameData::DropCaches();
        _runtime->LoadSceneNow("GameScene");
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) _runtime->Tick(0.02f);
    }

    Scene& scene() { return _runtime->GetScene(); }
    RoomController& Room() { return *scene().FindObjectOfType<RoomController>(); }
    LevelBuilderGame& Builder() { return *scene().FindObjectOfType<LevelBuilderGame>(); }
    GameObject* Hero() { return scene().Find("Player"); }
    bool Logged(const std::string& line) const { return _log.Logged(line); }
    bool LoggedError(const std::string& part) const { return _log.LoggedError(part); }

    test::LogRecorder _log;
    std::unique_ptr<Runtime> _runtime;
};

}  // namespace hw
