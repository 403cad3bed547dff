/*
 * Runs the same physics scene twice in one process and demands identical results. RunPile builds
 * its own runtime, steps it through 240 fixed-length frames and flattens the outcome into floats.
 * The test then compares the two arrays as raw bytes, so a difference in the last bit of one float
 * fails it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

using namespace hw;
using namespace hw::test;

namespace {

// A pile of boxes and balls dropped and kicked onto a floor with a trigger in the middle;
// returns every final position and the number of trigger enters.
std::vector<float> RunPile() {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* area = scene.CreateObject("Area");
    area->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* heard = area->AddComponent<TriggerRecorder>();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject* o = scene.CreateObject("Body" + std::to_string(i));
        // Body 7, for example, starts at x 0, y 5.2, z 0.5; the 0.6 rise per body keeps each one
        // above the last.
        o->transform().SetPosition({float(i % 5) * 0.7f - 1.4f, 1.0f + float(i) * 0.6f, float(i % 3) * 0.5f});
        if (i % 2)
            o->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        else
            o->AddComponent<SphereCollider>()->SetRadius(0.3f);
        bodies.push_back(o->AddComponent<Rigidbody>());
    }
    for (int frame = 0; frame < 240; ++frame) {
        // Kicks land on frames 0, 40, 80, 120, 160 and 200, before that frame's tick.
        if (frame % 40 == 0)
            for (size_t i = 0; i < bodies.size(); ++i)
                bodies[i]->AddForce({float(i % 7) - 3.0f, 2.0f, float(i % 4) - 1.5f}, ForceMode::Impulse);
        runtime.Tick(FrameTime);
    }
    std::vector<float> out;
    for (Rigidbody* b : bodies) {
        Vec3 p = b->transform().Position();
        Quat q = b->transform().Rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    // The trigger count goes last, after 30 * 7 floats, because the test reads it with back().
    out.push_back(float(heard->heard.size()));
    return out;
}

TEST(PhysicsDeterminism, TwoIdenticalRunsEndBitForBitTheSame) {
    std::vector<float> first = RunPile();
    std::vector<float> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_GT(first.back(), 0.0f);  // the run did cross the trigger
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
