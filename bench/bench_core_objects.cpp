// Instantiating and destroying 1,000 objects from a template, frame by frame as the game does.

#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"

namespace {
class Spin : public hw::Component {
public:
    float speed = 1;

protected:
    void Update() override { transform().Rotate({0, speed, 0}); }
};

void BM_InstantiateAndDestroy1000(benchmark::State& state) {
    hw::Runtime runtime;
    runtime.RegisterTemplate("Crate", [](hw::Scene& scene) {
        hw::GameObject* root = scene.CreateObject("Crate");
        root->AddComponent<Spin>();
        scene.CreateObject("Lid", &root->transform())->AddComponent<Spin>()->speed = 2;
        return root;
    });
    for (auto _ : state) {
        std::vector<hw::GameObject*> made;
        made.reserve(1000);
        for (int i = 0; i < 1000; ++i) made.push_back(runtime.Instantiate("Crate", {float(i), 0, 0}, {}));
        runtime.Tick(1 / 60.f);  // awake, start, one update
        for (auto* o : made) hw::Destroy(o);
        runtime.Tick(1 / 60.f);  // the destroys take effect
        benchmark::DoNotOptimize(runtime.GetScene().Objects().size());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InstantiateAndDestroy1000)->Unit(benchmark::kMillisecond);
}  // namespace
