/*
 * Runs the runtime with no window attached and checks that game code still works while nothing is
 * drawn. Each test makes its own Runtime, gets the Renderer from it as a service and drives both
 * by Tick or by loading scenes. Random is static and not part of that Runtime, so the test that
 * needs known numbers seeds it itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

using namespace hw;

TEST(RendererHeadless, FramesRunWithoutAWindowAndDrawNothing) {
    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    // The newest Runtime becomes the current one on construction, so both ways must lead to the
    // same service object.
    EXPECT_EQ(&renderer, &Runtime::Current().Service<Renderer>());
    Scene& scene = runtime.GetScene();
    scene.CreateObject("Camera")->AddComponent<Camera>();
    scene.CreateObject("Sun")->AddComponent<Light>();
    GameObject* box = scene.CreateObject("Box");
    box->SetStatic(true);
    auto* r = box->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Box());
    r->SetMaterial(Material::Create(ShaderKind::Lit));
    // Combining comes after the mesh and material are set, so the static batch has something to
    // take in.
    StaticBatching::Combine(*box);
    auto* line = scene.CreateObject("Beam")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {0, 0, 5}});
    line->SetMaterial(Material::Create(ShaderKind::Unlit));
    int overlayCalls = 0;
    renderer.AddOverlay([&](int, int) { ++overlayCalls; });

    for (int i = 0; i < 5; ++i) runtime.Tick(1.0f / 60.0f);

    EXPECT_EQ(renderer.DrawCallsLastFrame(), 0);
    EXPECT_EQ(overlayCalls, 0);
    EXPECT_TRUE(renderer.ReadPixels().Empty());
    auto path = std::filesystem::temp_directory_path() / "hatchworks-headless-shot.png";
    // A shot left by an earlier run would make the exists() check below fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer.CaptureScreenshot(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    // The scene's own data is untouched by the frames.
    EXPECT_EQ(r->Mesh()->Validate(), "");
    EXPECT_EQ(line->Positions().size(), 2u);
}

TEST(RendererHeadless, EachSceneStartsWithTheDefaultLighting) {
    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    float seenAmbient = -1;
    runtime.RegisterScene("Dark", [&](Scene&) {
        seenAmbient = renderer.Settings().AmbientIntensity;
        renderer.Settings().AmbientIntensity = 0.1f;
        renderer.Settings().ReflectionIntensity = 0.0f;
    });
    runtime.LoadSceneNow("Dark");
    // The second load is the one that counts: the first left the ambient at 0.1, so seenAmbient is
    // the default only if loading resets the settings before the scene's builder runs.
    runtime.LoadSceneNow("Dark");
    EXPECT_FLOAT_EQ(seenAmbient, RenderSettings{}.AmbientIntensity) << "the dim light of the last scene is gone";
    EXPECT_FLOAT_EQ(renderer.Settings().AmbientIntensity, 0.1f) << "and the scene's own setting holds";
}

// Particles draw their randomness from their own generator, so looks never change what the
// game's seeded random numbers give; a system that plays once goes when its last speck dies.
TEST(RendererHeadless, ParticlesLeaveTheGamesRandomNumbersAloneAndGoWhenDone) {
    Runtime runtime;
    Random::Seed(7);
    float expected = Random::Value();
    // Seeding again with 7 rewinds the generator, so the next Value() equals expected unless the
    // particles drew from it in between.
    Random::Seed(7);
    GameObject* puff = runtime.GetScene().CreateObject("Puff");
    auto* smoke = puff->AddComponent<ParticleSystem>();
    smoke->Burst = 40;
    smoke->Rate = 100;
    smoke->Life = 0.5f;
    smoke->LifeSpread = 0;
    smoke->DestroyWhenDone = true;
    runtime.Tick(0.1f);
    // The burst gives 40 and the rate about 100 * 0.1 = 10 more.
    EXPECT_GT(smoke->AliveCount(Time::Now()), 40) << "the burst and the rate";
    EXPECT_FLOAT_EQ(Random::Value(), expected);
    // No new specks from here on. The youngest are born by 0.1 s and live 0.5 s: four ticks reach
    // 0.5 s, with some alive, and three more reach 0.8 s, past the last death.
    smoke->Playing = false;
    for (int i = 0; i < 4; ++i) runtime.Tick(0.1f);
    EXPECT_NE(runtime.GetScene().Find("Puff"), nullptr) << "the last specks still live";
    for (int i = 0; i < 3; ++i) runtime.Tick(0.1f);
    EXPECT_EQ(runtime.GetScene().Find("Puff"), nullptr);
}
