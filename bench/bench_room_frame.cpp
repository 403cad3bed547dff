// A whole frame of each shipped room at 1280 x 720 with the game running in it (updates, the
// HUD, the 3D view with its shadow, main and post passes), beside a bare frame that has the same
// passes and as many draws, each of one small box. Needs a display (Xvfb with llvmpipe in CI).
//
//   build/bench/bench_room_frame --benchmark_filter=Frame
//
// BM_RoomFrame measures the start room 88, its neighbours 89 and 76, and room 35, the wide
// garden laid piece by piece round its holes, the busiest of the world. BM_BusiestRoomFrame
// first looks through every room of the world that has a level file for the one with the most
// draw calls (counter "room"), then measures that one: slow, run it after changing the levels.
//
// The counters: draw_calls of the last frame's scene (shadow, surfaces, particles), post_draws
// of its post pass, fps. The bare frame takes the draw count of the room measured last, so run
// them in the order they are registered.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "bench/support/FrameSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/content/ContentTemplates.h"
#include "game/level/LevelLoader.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"
#include "game/state/WorldGrid.h"

namespace hw {
namespace {

// The shipped rooms and where they lie on the world grid.
const std::map<int, GridPoint> s_shippedRooms = {{88, {3, 0}}, {89, {4, 0}}, {76, {3, 1}}, {35, {10, 5}}};
int s_lastRoomDrawCalls = 30;

void EnterRoom(GridPoint at) {
    Log::SetConsole(false);
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    PrefStore::OpenInMemory();
    PrefStore::Instance().SetInt("room-x", at.x);
    PrefStore::Instance().SetInt("room-y", at.y);
    GameData::DropCaches();
}

// The room of the world grid with the most draw calls a second after it is entered.
std::pair<int, GridPoint> BusiestRoom(Window& window) {
    static std::optional<std::pair<int, GridPoint>> s_busiest;
    if (s_busiest) return *s_busiest;
    int most = -1;
    s_busiest = std::pair{88, GridPoint{3, 0}};
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    for (int x = 0; x < WorldGrid::Width; ++x)
        for (int y = 0; y < WorldGrid::Height; ++y) {
            const int room = WorldGrid::ValueAt({x, y});
            if (room <= 0 || WorldGrid::IsSpecial(room) || !LevelLoader::Load(room)) continue;
            EnterRoom({x, y});
            Runtime runtime;
            runtime.Service<PhysicsWorld>();
            Renderer& renderer = runtime.Service<Renderer>();
            renderer.AttachWindow(&window);
            RegisterTemplates(runtime);
            RegisterGameScenes(runtime);
            runtime.LoadSceneNow("GameScene");
            for (int i = 0; i < 60; ++i) runtime.Tick(1 / 60.f);
            if (renderer.DrawCallsLastFrame() > most) {
                most = renderer.DrawCallsLastFrame();
                s_busiest = std::pair{room, GridPoint{x, y}};
            }
            renderer.AttachWindow(nullptr);
        }
    GameData::DropCaches();
    return *s_busiest;
}

void MeasureRoom(benchmark::State& state, Window& window, GridPoint at) {
    EnterRoom(at);
    {
        Runtime runtime;
        runtime.Service<PhysicsWorld>();
        Renderer& renderer = runtime.Service<Renderer>();
        renderer.AttachWindow(&window);
        RegisterTemplates(runtime);
        RegisterGameScenes(runtime);
        runtime.LoadSceneNow("GameScene");
        // The room is built a fixed step after the load; the fade-in is over after a second.
        for (int i = 0; i < 90; ++i) {
            runtime.Tick(1 / 60.f);
            window.Swap();
        }
        bench::TimeFrames(state, runtime, window, renderer);
        s_lastRoomDrawCalls = renderer.DrawCallsLastFrame();
        renderer.AttachWindow(nullptr);
    }
    GameData::DropCaches();
}

void BM_RoomFrame(benchmark::State& state) {
    auto window = bench::OpenFrameWindow(state);
    if (!window) return;
    MeasureRoom(state, *window, s_shippedRooms.at(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_RoomFrame)->Arg(88)->Arg(89)->Arg(76)->Arg(35)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BusiestRoomFrame(benchmark::State& state) {
    auto window = bench::OpenFrameWindow(state);
    if (!window) return;
    auto [room, at] = BusiestRoom(*window);
    MeasureRoom(state, *window, at);
    state.counters["room"] = room;
}
BENCHMARK(BM_BusiestRoomFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare frame with as many draws as the room measured before it.
void BM_BareFrame(benchmark::State& state) { bench::MeasureBareFrame(state, s_lastRoomDrawCalls); }
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw
