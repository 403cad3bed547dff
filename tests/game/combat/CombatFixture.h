/*
 * Sets up a fresh runtime for each test, registers the templates "Bullet", "Shell" and "Effect",
 * and supplies the steps tests are made of. Objects come from the Make helpers or from Spawn, and
 * nothing moves until Frame or Advance ticks the runtime. That gap is where a test changes
 * settings. The sizes chosen here are the source of the distances and health values that tests
 * expect.
 */
#pragma once
// A headless arena for attacks and projectiles: the runtime with physics, a few small
// projectile templates, and helpers to build attackers and targets and to run frames.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/ArtilleryBulletController.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/BombTimerBulletController.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

// Length of one tick in seconds; 50 ticks make one second. Tests work out positions and lifetimes
// from it, so a change here shifts their expected numbers.
inline constexpr float CombatFrame = 0.02f;

class CombatFixture : public ::testing::Test {
protected:
    CombatFixture() {
        // A fixed seed gives every test the same sequence of random numbers, whatever ran before
        // it.
        Random::Seed(7);
        runtime.Service<PhysicsWorld>();
        runtime.RegisterTemplate("Bullet", [](Scene& scene) {
            GameObject* bullet = scene.CreateObject("Bullet");
            // A trigger reports contacts without pushing back, so the bullet can pass through what
            // it does not hit.
            bullet->AddComponent<SphereCollider>()->SetIsTrigger(true);
            bullet->GetComponent<SphereCollider>()->SetRadius(0.1f);
            bullet->AddComponent<BulletController>();
            return bullet;
        });
        runtime.RegisterTemplate("Shell", [](Scene& scene) {
            GameObject* shell = scene.CreateObject("Shell");
            shell->AddComponent<SphereCollider>()->SetIsTrigger(true);
            shell->GetComponent<SphereCollider>()->SetRadius(0.1f);
            shell->AddComponent<ArtilleryBulletController>();
            return shell;
        });
        runtime.RegisterTemplate("Effect", [](Scene& scene) { return scene.CreateObject("Effect"); });
    }

    void Frame() { runtime.Tick(CombatFrame); }
    // Rounds to the nearest frame. A division such as 0.48 / 0.02 can land just under 24, and
    // cutting it off would lose a frame.
    void Advance(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / CombatFrame)); i < n; ++i) Frame();
    }

    GameObject* MakeObject(const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject* object = scene.CreateObject(name);
        object->SetTag(tag);
        object->transform().SetPosition(at);
        return object;
    }
    // A health holder with a solid box, standing on its origin.
    DamageableObject* MakeTarget(const std::string& name, const std::string& tag, const Vec3& at, int health = 10) {
        // Stays open until the function returns, so the collider, the health component and its
        // maximum are all set within one build.
        BuildScope build(scene);
        GameObject* object = MakeObject(name, tag, at);
        object->AddComponent<BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
        // Lifts the box by half its height so that it spans 0 to 1 above the origin. It reaches
        // 0.3 to each side: a target at z 2 has its near face at 1.7.
        object->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
        auto* damageable = object->AddComponent<DamageableObject>();
        damageable->SetMaxHealthSetting(health);
        return damageable;
    }
    template <class T = AttackAbility>
    T* MakeAttacker(const std::string& tag, const Vec3& at, float maximumPrefireDelay = 0.0f) {
        BuildScope build(scene);
        GameObject* object = MakeObject("Attacker", tag, at);
        T* ability = object->AddComponent<T>();
        ability->SetMaximumPrefireDelay(maximumPrefireDelay);
        return ability;
    }
    // A projectile of `templateName` placed at `at`, as an ability would create it.
    template <class T = BulletController>
    T* Spawn(const std::string& templateName, const Vec3& at, const std::string& friendlyTag = "Player") {
        // T has to be a component that the named template carries, as with "Shell" and
        // ArtilleryBulletController, because the result is used at once.
        GameObject* object = runtime.Instantiate(templateName, at, Quat::Identity());
        T* bullet = object->GetComponent<T>();
        bullet->FriendlyTag = friendlyTag;
        // Far enough that range does not end a short test by accident; at 5 units per second it
        // lasts 20 s.
        bullet->MaxDistance = 100.0f;
        return bullet;
    }
    template <class T = BulletController>
    std::vector<T*> Bullets() const {
        return scene.FindObjectsOfType<T>();
    }
    // The member hides the free function of the same name, so the call needs the namespace in
    // front.
    int CountNamed(const std::string& name) const { return test::CountNamed(scene, name); }

    // Members are built in this order and destroyed in reverse: the recorder is there before the
    // runtime starts and until it is gone, and the scene reference needs the runtime first.
    LogRecorder log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

}  // namespace hw::test
