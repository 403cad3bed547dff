#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {

class Watched : public Component {
public:
    using IndexedAs = Watched;
};
class WatchedKind : public Watched {};

// What a walk of the scene finds: active objects in creation order, their components in order.
std::vector<Watched*> Walked(const Scene& scene) {
    std::vector<Watched*> out;
    for (const auto& object : scene.Objects()) {
        if (object->BeingDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components())
            if (auto* w = dynamic_cast<Watched*>(component.get())) out.push_back(w);
    }
    return out;
}

// Builds, hides, shows, adds to old objects, destroys and tears down at random; after every
// step the index answers as the walk does.
TEST(TypeIndex, AnswersAsAWalkOfTheSceneThroughBuildsChangesAndTeardowns) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    std::mt19937 random(17);
    std::vector<Ref<GameObject>> objects;
    auto any = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)].Get();
    };
    for (int step = 0; step < 3000; ++step) {
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        GameObject* some = any();
        if (what <= 3) {
            BuildScope build(scene);
            GameObject* made = scene.CreateObject("o", what == 0 && some ? &some->transform() : nullptr);
            made->AddComponent<Watched>();
            if (what == 1) made->AddComponent<WatchedKind>();
            objects.emplace_back(made);
        } else if (what == 4 && some) {
            some->AddComponent<WatchedKind>();  // an older object: its place is inside the index
        } else if (what == 5 && some) {
            some->SetActive(!some->ActiveSelf());
        } else if (what == 6 && some) {
            scene.Destroy(some);
        } else if (what == 7 && some) {
            if (auto* w = some->GetComponent<Watched>()) scene.Destroy(w);
        } else if (what == 8) {
            runtime.Tick(0.02f);
        } else if (step % 500 == 499) {
            scene.Unload();
            objects.clear();
        }
        ASSERT_EQ(scene.FindObjectsOfType<Watched>(), Walked(scene)) << "step " << step;
        std::vector<WatchedKind*> kinds;
        for (Watched* w : Walked(scene))
            if (auto* k = dynamic_cast<WatchedKind*>(w)) kinds.push_back(k);
        ASSERT_EQ(scene.FindObjectsOfType<WatchedKind>(), kinds) << "step " << step;
    }
}

}  // namespace
