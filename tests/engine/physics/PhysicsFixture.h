/*
 * Gives physics tests a ready world and short ways to fill and advance it. A test derives from
 * PhysicsTest, places objects with the builders, moves time on with Frames or Seconds, and then
 * reads transforms or queries physics. TriggerRecorder can be added to an object to keep what it
 * heard for later checks.
 */
#pragma once
// A headless runtime with the physics service, fixed 1/60 s frames and 0.02 s steps,
// plus builders for the usual test objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace hw::test {

constexpr float FrameTime = 1.0f / 60.0f;

// Notes every trigger-enter its object hears.
class TriggerRecorder : public Component {
public:
    // Holds copies of the strings, so a record stays readable after the other object is destroyed.
    struct Heard {
        std::string otherName;
        std::string otherTag;
        bool otherIsTrigger;
    };
    std::vector<Heard> heard;

protected:
    void OnTriggerEnter(Collider& other) override {
        heard.push_back({other.gameObject().Name(), other.gameObject().Tag(), other.IsTrigger()});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Both references point into runtime, which must stay declared above them because members are
    // initialised in declaration order.
    Scene& scene = runtime.GetScene();
    PhysicsWorld& physics = runtime.Service<PhysicsWorld>();

    // One frame is shorter than a 0.02 s step and may run none; two frames cover 0.033 s and so at
    // least one step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Tick(FrameTime);
    }
    // Frames covering at least `seconds` of fixed steps.
    void Seconds(float seconds) { Frames(int(seconds / FrameTime + 0.5f)); }

    // Without a Rigidbody added by the caller, the box is a static collider.
    GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    GameObject* Sphere(const std::string& name, const Vec3& position, float radius, bool trigger = false) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return o;
    }
    // A rotation-locked dynamic capsule like the hero's.
    Rigidbody* Walker(const std::string& name, const Vec3& position, bool gravity = true) {
        GameObject* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        // Height includes the caps: their centres lie 0.5 from the middle, and the capsule stands
        // on a floor at y 0 with its centre at 0.8.
        capsule->SetHeight(1.6f);
        auto* body = o->AddComponent<Rigidbody>();
        body->UseGravity = gravity;
        body->Constraints = RigidbodyConstraints::FreezeRotation;
        return body;
    }
};

}  // namespace hw::test
