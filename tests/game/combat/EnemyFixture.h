#pragma once
// A headless arena for enemies, their movers and special attacks, and the drops they leave:
// the runtime with physics, an in-memory store, a seeded random source, small projectile and
// drop templates, and builders for walls, bodies and the hero.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "game/platform/PrefStore.h"
#include "game/room/DropItemController.h"
#include "game/room/MagnetizedObjectController.h"
#include "game/state/GameData.h"
#include "tests/support/TestSupport.h"

namespace hw::test {

inline constexpr float ArenaFrame = 0.02f;

class EnemyFixture : public ::testing::Test {
protected:
    EnemyFixture() {
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        Random::Seed(11);
        runtime.Service<PhysicsWorld>();
        runtime.RegisterTemplate("Bullet", [](Scene& scene) {
            GameObject* bullet = scene.CreateObject("Bullet");
            bullet->AddComponent<SphereCollider>()->SetIsTrigger(true);
            bullet->GetComponent<SphereCollider>()->SetRadius(0.1f);
            bullet->AddComponent<BulletController>()->Speed = 5.0f;
            return bullet;
        });
        runtime.RegisterTemplate("Marker", [](Scene& scene) { return scene.CreateObject("Marker"); });
        RegisterDrop("Coin", DropItemType::Coin);
        RegisterDrop("Heart", DropItemType::Heal);
        RegisterDrop("BigCoin", DropItemType::BigCoin);
    }
    ~EnemyFixture() override { GameData::DropCaches(); }

    void RegisterDrop(const std::string& name, DropItemType type) {
        runtime.RegisterTemplate(name, [name, type](Scene& scene) {
            GameObject* drop = scene.CreateObject(name);
            drop->SetTag("Drop");
            drop->AddComponent<Rigidbody>();
            drop->AddComponent<SphereCollider>()->SetRadius(0.15f);
            drop->AddComponent<DropItemController>()->Type = type;
            drop->AddComponent<MagnetizedObjectController>();
            return drop;
        });
    }

    void Frame() { runtime.Tick(ArenaFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Advance(float seconds) { Frames(static_cast<int>(std::lround(seconds / ArenaFrame))); }

    GameObject* MakeObject(const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject* object = scene.CreateObject(name);
        object->SetTag(tag);
        object->transform().SetPosition(at);
        return object;
    }
    // An upright body on its origin, held like a fighter's: rotation and place across the
    // floor frozen (its moves alone move it there), a capsule, and a child "Body". The arena
    // has no floor, so gravity is off: only moves set its height.
    GameObject* MakeWalker(const std::string& name, const std::string& tag, const Vec3& at) {
        GameObject* object = MakeObject(name, tag, at);
        auto* body = object->AddComponent<Rigidbody>();
        body->UseGravity = false;
        body->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionXZ;
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.0f);
        capsule->SetCenter({0, 0.5f, 0});
        scene.CreateObject("Body", &object->transform());
        return object;
    }
    // A static wall box of `size` centred at `at`.
    GameObject* MakeWall(const Vec3& at, const Vec3& size) {
        GameObject* wall = MakeObject("Wall", "Untagged", at);
        wall->AddComponent<BoxCollider>()->SetSize(size);
        wall->SetStatic(true);
        return wall;
    }
    // The hero as far as the enemies care: tag "Player", a solid box and health.
    DamageableObject* MakeHero(const Vec3& at, int health = 10) {
        BuildScope build(scene);
        GameObject* hero = MakeObject("Player", "Player", at);
        hero->AddComponent<BoxCollider>()->SetSize({0.6f, 1.6f, 0.6f});
        hero->GetComponent<BoxCollider>()->SetCenter({0, 0.8f, 0});
        auto* damageable = hero->AddComponent<DamageableObject>();
        damageable->SetMaxHealthSetting(health);
        return damageable;
    }
    int CountNamed(const std::string& name) const { return test::CountNamed(scene, name); }
    std::vector<GameObject*> Named(const std::string& name) const { return test::Named(scene, name); }
    int CountInfo(const std::string& line) const { return log.Count(line); }

    LogRecorder log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

}  // namespace hw::test
