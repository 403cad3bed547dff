// One 0.02 s frame of a room floor with the hero walking in circles: joystick read, the
// kinematic move, turning the body, the two floor rays of the fall recovery and the physics
// step that carries them out.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UI.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/combat/ResetPositionAfterFallDownController.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"

namespace {

using namespace hw;

// Builds a small scene once, a floor, a joystick and a hero with a child body, then times whole
// runtime ticks over it. Before each tick the stick is scripted to a new position, so the input
// changes every frame. The caches are dropped before the scene is built and again at the end, so
// state cached by one run does not carry over to the next.
constexpr int FloorLayer = 8;

void BM_HeroWalkFrame(benchmark::State& state) {
    PrefStore::OpenInMemory();
    GameData::DropCaches();
    Runtime runtime;
    runtime.Service<Input>();
    runtime.Service<UI>();
    runtime.Service<PhysicsWorld>();
    Scene& scene = runtime.GetScene();

    GameObject* floor = scene.CreateObject("Floor");
    floor->SetLayer(FloorLayer);
    // A box one unit high centred at -0.5 has its top at y = 0, the level the hero is created on.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({12, 1, 8});
    scene.CreateObject("Joystick")->AddComponent<Joystick>();
    {
        BuildScope build(scene);
        GameObject* hero = scene.CreateObject("Player");
        hero->SetTag("Player");
        GameObject* body = scene.CreateObject("Body", &hero->transform());
        body->AddComponent<Animator>();
        hero->AddComponent<Rigidbody>()->Constraints = RigidbodyConstraints::FreezeRotation;
        auto* capsule = hero->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.4f);
        capsule->SetCenter({0, 0.7f, 0});
        hero->AddComponent<DamageableObject>();
        hero->AddComponent<PlayerController>();
        auto* fall = hero->AddComponent<ResetPositionAfterFallDownController>();
        // The mask is a bit set, not a layer number: layer 8 becomes 1 << 8 = 256, and it has to
        // match the layer given to the floor above.
        fall->SetMask(1u << FloorLayer);
        fall->SetRotationBody(body);
    }
    // One tick is spent before the loop, so first-frame work stays out of the timing.
    runtime.Tick(0.02f);

    float angle = 0;
    for (auto _ : state) {
        // At 0.05 radians a frame, a full turn of the stick takes about 126 frames, or 2.5
        // simulated seconds.
        angle += 0.05f;
        Input::Get().ScriptStick({std::cos(angle) * 0.5f, std::sin(angle) * 0.5f});
        runtime.Tick(0.02f);
    }
    GameData::DropCaches();
}
BENCHMARK(BM_HeroWalkFrame);

}  // namespace
