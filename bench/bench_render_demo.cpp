// Frames per second of the demo room (floor, walls, a few dozen crates, sun shadows, a lamp)
// at 1280x720 with vsync off. Needs a display (Xvfb with llvmpipe in CI).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/DemoScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderDemo.h"
#include "bench/support/FrameSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace {

void RenderDemo(benchmark::State& state, bool batched) {
    auto window = hw::bench::OpenFrameWindow(state);
    if (!window) return;
    hw::Runtime runtime;
    hw::Renderer& renderer = runtime.Service<hw::Renderer>();
    renderer.AttachWindow(window.get());
    hw::BuildRenderDemo(runtime.GetScene(), batched);
    renderer.Render();  // first frame uploads meshes and textures
    window->Swap();
    for (auto _ : state) {
        renderer.Render();
        window->Swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    renderer.AttachWindow(nullptr);
}

// Whole frames of the demo scene: updates, the interface and the 3D view.
void BM_DemoSceneFrame(benchmark::State& state) {
    auto window = hw::bench::OpenFrameWindow(state);
    if (!window) return;
    hw::Runtime runtime;
    hw::Renderer& renderer = runtime.Service<hw::Renderer>();
    renderer.AttachWindow(window.get());
    hw::RegisterDemoScene(runtime);
    runtime.LoadSceneNow("DemoScene");
    runtime.Tick(1 / 60.f);
    window->Swap();
    hw::bench::TimeFrames(state, runtime, *window, renderer);
    renderer.AttachWindow(nullptr);
}

void BM_RenderDemo(benchmark::State& state) { RenderDemo(state, false); }
void BM_RenderDemoBatched(benchmark::State& state) { RenderDemo(state, true); }

}  // namespace

BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDemo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderDemoBatched)->Unit(benchmark::kMillisecond)->UseRealTime();
