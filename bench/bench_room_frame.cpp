// A whole frame of each shipped room at 1280 x 720 with the game running in it (updates, the
// HUD, the 3D view with its shadow, main and post passes), beside a bare frame that has the same
// passes and as many draws, each of one small box. Needs a display (Xvfb with llvmpipe in CI).
//
//   build/bench/bench_room_frame --benchmark_filter=Frame
//
// The counters: draw_calls of the last frame's scene (shadow, surfaces, particles), post_draws
// of its post pass, fps. The bare frame takes the draw count of the room measured last, so run
// them in the order they are registered.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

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

namespace hw {
namespace {

// The shipped rooms and where they lie on the world grid.
const std::map<int, GridPoint> s_shippedRooms = {{88, {3, 0}}, {89, {4, 0}}, {76, {3, 1}}};
int s_lastRoomDrawCalls = 30;

std::unique_ptr<Window> OpenWindow(benchmark::State& state) {
    std::string error = "no $DISPLAY";
    std::unique_ptr<Window> window;
    if (std::getenv("DISPLAY")) {
        WindowOptions options;
        options.Width = 1280;
        options.Height = 720;
        options.VSync = false;
        window = Window::Create(options, &error);
    }
    if (!window) {
        state.SkipWithError(("needs a window: " + error).c_str());
        return nullptr;
    }
    window->SetVSync(false);
    return window;
}

void BM_RoomFrame(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    auto window = OpenWindow(state);
    if (!window) return;
    Log::SetConsole(false);
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    PrefStore::OpenInMemory();
    PrefStore::Instance().SetInt("room-x", s_shippedRooms.at(room).x);
    PrefStore::Instance().SetInt("room-y", s_shippedRooms.at(room).y);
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
        for (auto _ : state) {
            runtime.Tick(1 / 60.f);
            window->Swap();
        }
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
        state.counters["post_draws"] = renderer.PostDrawCallsLastFrame();
        s_lastRoomDrawCalls = renderer.DrawCallsLastFrame();
        renderer.AttachWindow(nullptr);
    }
    GameData::DropCaches();
}
BENCHMARK(BM_RoomFrame)->Arg(88)->Arg(89)->Arg(76)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same passes (a shadowing sun, the main view, the interface-free post) and the room's
// draw count, each draw a small box: what a frame costs before any content.
void BM_BareFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window) return;
    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    renderer.AttachWindow(window.get());
    Scene& scene = runtime.GetScene();
    GameObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 11, -7});
    cameraObject->transform().LookAt(Vec3::Zero());
    cameraObject->AddComponent<Camera>();
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto mesh = Mesh::Box({0.05f, 0.05f, 0.05f});
    auto material = Material::Create(ShaderKind::Lit);
    // Half of the draws are shadow draws of the other half.
    const int boxes = std::max(1, s_lastRoomDrawCalls / 2);
    for (int i = 0; i < boxes; ++i) {
        GameObject* box = scene.CreateObject("Box");
        box->transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i / 8) - 2.0f});
        auto* renderer3d = box->AddComponent<MeshRenderer>();
        renderer3d->SetMesh(mesh);
        renderer3d->SetMaterial(material);
    }
    renderer.Render();
    window->Swap();
    for (auto _ : state) {
        runtime.Tick(1 / 60.f);
        window->Swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["post_draws"] = renderer.PostDrawCallsLastFrame();
    renderer.AttachWindow(nullptr);
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hw
