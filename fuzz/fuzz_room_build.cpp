// Any text as the level file of the start room, built as a player meets it: the game scene is
// loaded from it and run for a few frames, the hero placed, the room controller set up.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ContentTemplates.h"
#include "game/level/LevelData.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"

namespace {
struct Room {
    std::filesystem::path folder;
    std::unique_ptr<hw::Runtime> runtime;

    Room() {
        hw::Log::SetConsole(false);
        folder = std::filesystem::temp_directory_path() / ("hatchworks-fuzz-room-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        hw::Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        hw::Resources::SetLevelsOverride(folder.string());
        hw::AudioSystem::UseHeadless(true);
        runtime = std::make_unique<hw::Runtime>();
        runtime->Service<hw::PhysicsWorld>();
        hw::RegisterTemplates(*runtime);
        hw::RegisterGameScenes(*runtime);
    }
    ~Room() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > hw::MaxLevelFileBytes) return 0;
    static Room room;
    std::ofstream(room.folder / "88.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    hw::PrefStore::OpenInMemory();
    hw::GameData::DropCaches();
    room.runtime->LoadSceneNow("GameScene");
    for (int frame = 0; frame < 4; ++frame) room.runtime->Tick(0.02f);
    return 0;
}
