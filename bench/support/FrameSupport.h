#pragma once
// What the frame benchmarks share: a 1280 x 720 window without vertical sync, and the bare
// frame a room's frame stands beside: the same passes (a shadowing sun, the main view, the
// post pass) and as many draws, each a small box, so what remains is the content's own cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace hw::bench {

// The window, or none with the benchmark marked as skipped when there is no display.
inline std::unique_ptr<Window> OpenFrameWindow(benchmark::State& state) {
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

// The timed frames: each iteration one tick and one swap, reported as fps with the draws of
// the last frame.
inline void TimeFrames(benchmark::State& state, Runtime& runtime, Window& window, Renderer& renderer) {
    for (auto _ : state) {
        runtime.Tick(1 / 60.f);
        window.Swap();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.DrawCallsLastFrame();
    state.counters["post_draws"] = renderer.PostDrawCallsLastFrame();
}

inline void MeasureBareFrame(benchmark::State& state, int drawCalls) {
    auto window = OpenFrameWindow(state);
    if (!window) return;
    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    renderer.AttachWindow(window.get());
    renderer.SetJoinSmallMeshes(false);  // each box its own draw, as many as the room takes
    Scene& scene = runtime.GetScene();
    GameObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 11, -7});
    cameraObject->transform().LookAt(Vec3::Zero());
    cameraObject->AddComponent<Camera>();
    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
    auto mesh = Mesh::SharedBox({0.05f, 0.05f, 0.05f});
    auto material = Material::Create(ShaderKind::Lit);
    // Half of the draws are shadow draws of the other half.
    const int boxes = std::max(1, drawCalls / 2);
    for (int i = 0; i < boxes; ++i) {
        GameObject* box = scene.CreateObject("Box");
        box->transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i / 8) - 2.0f});
        auto* boxRenderer = box->AddComponent<MeshRenderer>();
        boxRenderer->SetMesh(mesh);
        boxRenderer->SetMaterial(material);
    }
    runtime.Tick(1 / 60.f);
    window->Swap();
    TimeFrames(state, runtime, *window, renderer);
    renderer.AttachWindow(nullptr);
}

}  // namespace hw::bench
