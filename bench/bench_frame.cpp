// Whole frames at 1280 x 720 with the game running (updates, the HUD, the 3D view with its
// shadow pass), in each shipped room and in a room built of single floor pieces, beside a bare
// frame of as many draw calls, each a small box under the same sun and camera: what the frame
// costs before any content. Needs a display (Xvfb with llvmpipe in CI).
//
//   bench_frame [--level FILE]    FILE is the room of single pieces (default: a fixture room)
//
// Counters: draw_calls of the last frame; fps. The bare frame takes the largest draw count of
// the rooms measured before it, so run it after them (the default order). Every shipped room
// is also built once, for the most draw calls any of them takes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "bench/support/BenchSupport.h"
#include "engine/audio/AudioSystem.h"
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
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/scenes/GameScenes.h"
#include "game/state/GameData.h"
#include "game/state/WorldGrid.h"

namespace hw {
namespace {

constexpr int PieceRoom = 50;  // where the room of single pieces is built, as an ordinary room
int g_mostDrawCalls = 30;
bench::ScratchFolder* g_levels = nullptr;

GridPoint Where(int room) { return {(room - 1) % 12, 7 - (room - 1) / 12}; }

void BM_RoomFrame(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    auto window = bench::OpenFrameWindow(state);
    if (!window) return;
    Log::SetConsole(false);
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    Resources::SetLevelsOverride(room == PieceRoom ? g_levels->Path().string() : std::string());
    PrefStore::OpenInMemory();
    PrefStore::Instance().SetInt("room-x", Where(room).x);
    PrefStore::Instance().SetInt("room-y", Where(room).y);
    GameData::DropCaches();
    {
        Runtime runtime;
        runtime.Service<PhysicsWorld>();
        Renderer& renderer = runtime.Service<Renderer>();
        renderer.AttachWindow(window.get());
        RegisterTemplates(runtime);
        RegisterGameScenes(runtime);
        runtime.LoadSceneNow("GameScene");
        // The room is built a fixed step after the load; the fade-in is over after a second.
        for (int i = 0; i < 90; ++i) {
            runtime.Tick(1 / 60.f);
            window->Swap();
        }
        bench::TimeFrames(state, runtime, *window, renderer);
        g_mostDrawCalls = std::max(g_mostDrawCalls, renderer.DrawCallsLastFrame());
        renderer.AttachWindow(nullptr);
    }
    Resources::SetLevelsOverride({});
    GameData::DropCaches();
}
BENCHMARK(BM_RoomFrame)->Arg(88)->Arg(89)->Arg(76)->Arg(PieceRoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every shipped room once: the most draw calls any of them takes (the bar is 60), and which.
void BM_EveryShippedRoomDrawCalls(benchmark::State& state) {
    auto window = bench::OpenFrameWindow(state);
    if (!window) return;
    Log::SetConsole(false);
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    Resources::SetLevelsOverride({});
    std::map<int, GridPoint> rooms;
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 12; ++y)
            if (int n = WorldGrid::RoomNumberAt({x, y});
                n > 0 && std::filesystem::exists(HATCHWORKS_SOURCE_ASSETS "/Resources/Levels/" + std::to_string(n) + ".json"))
                rooms.emplace(n, GridPoint{x, y});
    int most = 0, worst = 0;
    double sum = 0;
    for (auto _ : state) {
        for (const auto& [number, at] : rooms) {
            PrefStore::OpenInMemory();
            PrefStore::Instance().SetInt("room-x", at.x);
            PrefStore::Instance().SetInt("room-y", at.y);
            GameData::DropCaches();
            Runtime runtime;
            runtime.Service<PhysicsWorld>();
            Renderer& renderer = runtime.Service<Renderer>();
            renderer.AttachWindow(window.get());
            RegisterTemplates(runtime);
            RegisterGameScenes(runtime);
            runtime.LoadSceneNow("GameScene");
            for (int i = 0; i < 5; ++i) {
                runtime.Tick(0.02f);
                window->Swap();
            }
            const int calls = renderer.DrawCallsLastFrame();
            sum += calls;
            if (calls > most) {
                most = calls;
                worst = number;
            }
            renderer.AttachWindow(nullptr);
        }
    }
    GameData::DropCaches();
    state.counters["rooms"] = static_cast<double>(rooms.size());
    state.counters["max_draw_calls"] = most;
    state.counters["worst_room"] = worst;
    state.counters["mean_draw_calls"] = rooms.empty() ? 0 : sum / static_cast<double>(rooms.size() * state.iterations());
}
BENCHMARK(BM_EveryShippedRoomDrawCalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare frame with as many draws as the room measured before it.
void BM_BareFrame(benchmark::State& state) { bench::MeasureBareFrame(state, g_mostDrawCalls); }
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw

int main(int argc, char** argv) {
    hw::AudioSystem::UseHeadless();  // frames are measured without a sound device
    hw::Log::SetConsole(false);       // the report alone on the standard output, for --benchmark_format=json
    std::string path =
        hw::bench::TakeOption(argc, argv, "--level", HATCHWORKS_SOURCE_ASSETS "/../tests/data/levels/90.json");
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    if (!file || text.str().empty()) {
        std::cerr << "bench_frame: cannot read the level file " << path << "\n";
        return 2;
    }
    hw::bench::ScratchFolder levels;
    std::ofstream(levels.Path() / (std::to_string(hw::PieceRoom) + ".json")) << text.str();
    hw::g_levels = &levels;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::AddCustomContext("level", path);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
