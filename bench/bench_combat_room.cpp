// Simulation of a fight in one room, headless: twenty enemies of the game's own templates
// (walkers, wanderers that shoot, turrets) attack a hero who does not die, with about forty
// of their projectiles in flight. Reported as a multiple of real time (frames of 0.02 s).

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "game/content/ContentTemplates.h"

namespace {

using namespace hw;

constexpr float FrameTime = 0.02f;
constexpr float ShooterCooldown = 0.3f;

void Wall(Scene& scene, const Vec3& at, const Vec3& size) {
    GameObject* wall = scene.CreateObject("Wall");
    wall->transform().SetPosition(at);
    wall->AddComponent<BoxCollider>()->SetSize(size);
}

void BM_CombatRoomFrame(benchmark::State& state) {
    Random::Seed(5);
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    runtime.Service<PhysicsWorld>();
    RegisterTemplates(runtime);
    Wall(scene, {0, -0.5f, 0}, {11, 1, 7});
    Wall(scene, {0, 1, 4}, {13, 2, 1});
    Wall(scene, {0, 1, -4}, {13, 2, 1});
    Wall(scene, {6, 1, 0}, {1, 2, 9});
    Wall(scene, {-6, 1, 0}, {1, 2, 9});

    GameObject* hero = scene.CreateObject("Player");
    hero->SetTag("Player");
    auto* box = hero->AddComponent<BoxCollider>();
    box->SetSize({0.6f, 1.6f, 0.6f});
    box->SetCenter({0, 0.8f, 0});
    hero->AddComponent<DamageableObject>()->SetMaxHealthSetting(1 << 30);

    const char* kinds[] = {"EnemyMoveLineAndShot", "Turret", "EnemyMelee", "EnemySaw"};
    const int counts[] = {10, 6, 2, 2};
    int placed = 0;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < counts[k]; ++i, ++placed) {
            const float x = static_cast<float>(placed % 10) - 4.5f;
            const float z = placed < 10 ? -2.5f : 2.5f;
            GameObject* enemy = runtime.Instantiate(kinds[k], {x, 0, z}, Quat::Identity());
            // A busier room than any in the game: the shooters fire faster to keep about
            // forty shots in the air.
            if (k < 2)
                for (AttackAbility* ability : enemy->GetComponents<AttackAbility>()) ability->SetCooldown(ShooterCooldown);
        }
    }
    for (int i = 0; i < 300; ++i) runtime.Tick(FrameTime);  // past the prefire waits, into the steady state

    double inFlight = 0;
    for (auto _ : state) {
        runtime.Tick(FrameTime);
        inFlight += static_cast<double>(scene.FindObjectsOfType<BulletController>().size());
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["projectiles"] = inFlight / frames;
    state.counters["enemies"] = static_cast<double>(scene.FindGameObjectsWithTag("Enemy").size());
    // Simulated seconds per wall-clock second.
    state.counters["realtime_x"] = benchmark::Counter(frames * FrameTime, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CombatRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
