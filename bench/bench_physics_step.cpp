// One fixed physics step of a room-sized scene: a floor, 50 dynamic bodies kept moving
// and 40 trigger areas among them.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace hw;

void BM_PhysicsStep(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    PhysicsWorld& physics = runtime.Service<PhysicsWorld>();

    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({12, 1, 8});
    for (int i = 0; i < 40; ++i) {
        GameObject* area = scene.CreateObject("Area" + std::to_string(i));
        area->transform().SetPosition({float(i % 8) * 1.4f - 5, 0.5f, float(i / 8) * 1.5f - 3});
        auto* box = area->AddComponent<BoxCollider>();
        box->SetSize({0.8f, 1, 0.8f});
        box->SetIsTrigger(true);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 50; ++i) {
        GameObject* o = scene.CreateObject("Body" + std::to_string(i));
        o->transform().SetPosition({float(i % 10) * 1.1f - 5, 0.5f + float(i / 10) * 0.3f, float(i / 10) * 1.4f - 3});
        o->AddComponent<SphereCollider>()->SetRadius(0.3f);
        auto* body = o->AddComponent<Rigidbody>();
        body->Constraints = RigidbodyConstraints::FreezeRotation;
        bodies.push_back(body);
    }

    int step = 0;
    for (auto _ : state) {
        // Everyone walks in a slow circle so triggers keep being entered and left.
        float phase = float(step++) * 0.05f;
        for (size_t i = 0; i < bodies.size(); ++i) {
            Vec3 p = bodies[i]->transform().Position();
            Vec3 dir(std::cos(phase + float(i)), 0, std::sin(phase + float(i)));
            bodies[i]->MovePosition(p + dir * (3.5f * 0.02f));
        }
        physics.FixedStep(0.02f);
    }
    state.counters["bodies"] = double(bodies.size());
    state.counters["triggers"] = 40;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
