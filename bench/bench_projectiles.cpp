// One frame of a busy fight: twelve attackers fan five shots each at a target in the middle
// of a room every 0.2 s, about 400 projectiles in flight, hitting the target and the walls.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"

namespace {

using namespace hw;

// Times a fixed-step simulation of a fight in a closed room. The setup seeds the random generator,
// registers a bullet template, then places walls, a target and a ring of attackers. Each frame
// lets the attackers whose cooldown is over fire, then advances the runtime by 0.02 s whatever the
// real time taken, so the load does not depend on the machine's speed.
void Wall(Scene& scene, const Vec3& at, const Vec3& size) {
    GameObject* wall = scene.CreateObject("Wall");
    wall->transform().SetPosition(at);
    wall->AddComponent<BoxCollider>()->SetSize(size);
}

void BM_ProjectileFrame(benchmark::State& state) {
    Random::Seed(3);
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    runtime.Service<PhysicsWorld>();
    // Attackers find this factory by its name, so it must match the one given to
    // SetBulletTemplate.
    runtime.RegisterTemplate("Shot", [](Scene& s) {
        GameObject* shot = s.CreateObject("Shot");
        auto* trigger = shot->AddComponent<SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(0.1f);
        auto* bullet = shot->AddComponent<BulletController>();
        bullet->Speed = 6.0f;
        return shot;
    });
    // Inner faces lie at x = ±6, z = ±4, with the floor's top at y = 0.
    Wall(scene, {0, -0.5f, 0}, {12, 1, 8});
    Wall(scene, {0, 1, 4.5f}, {12, 2, 1});
    Wall(scene, {0, 1, -4.5f}, {12, 2, 1});
    Wall(scene, {6.5f, 1, 0}, {1, 2, 8});
    Wall(scene, {-6.5f, 1, 0}, {1, 2, 8});

    GameObject* target = scene.CreateObject("Target");
    target->SetTag("Player");
    auto* box = target->AddComponent<BoxCollider>();
    box->SetSize({0.6f, 1.6f, 0.6f});
    box->SetCenter({0, 0.8f, 0});
    auto* health = target->AddComponent<DamageableObject>();
    // Large enough that the hits of a long run do not use it up.
    health->SetMaxHealthSetting(1 << 30);

    std::vector<AttackAbility*> attackers;
    for (int i = 0; i < 12; ++i) {
        GameObject* enemy = scene.CreateObject("Enemy" + std::to_string(i));
        enemy->SetTag("Enemy");
        // Two rows of six: i = 0 stands at (-5, -3), i = 11 at (5, 3). The corners are about 5.8
        // from the target, within the range of 8.
        enemy->transform().SetPosition({float(i % 6) * 2.0f - 5.0f, 0, i < 6 ? -3.0f : 3.0f});
        auto* ability = enemy->AddComponent<AttackAbility>();
        ability->SetBulletTemplate("Shot");
        ability->SetAttackType(AttackType::TripleVectorToTarget);
        ability->SetCooldown(0.2f);
        ability->SetRange(8.0f);
        ability->SetMaximumPrefireDelay(0.0f);
        attackers.push_back(ability);
    }
    // A 0.2 s cooldown spans ten steps, so most frames fire nothing and the reported time averages
    // both kinds.
    auto frame = [&] {
        for (AttackAbility* ability : attackers)
            if (ability->IsReady()) ability->Attack(target);
        runtime.Tick(0.02f);
    };
    // 100 steps are 2 s, the time a shot at speed 6 needs for the room's length of 12.
    for (int i = 0; i < 100; ++i) frame();  // reach the steady state
    for (auto _ : state) frame();
    // Counted once after the last frame, not averaged over the run.
    state.counters["projectiles"] = static_cast<double>(scene.FindObjectsOfType<BulletController>().size());
}
BENCHMARK(BM_ProjectileFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
