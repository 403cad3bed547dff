// The busy room, headless on one core: twenty fighters of the game's own templates (walkers,
// wanderers that shoot, turrets, saws) attack a hero who does not die, with about forty of
// their shots in flight, inside the room's walls. Reported as realtime_x, simulated
// seconds per wall-clock second (frames of 0.02 s).
//
// Beside it the same bodies straight in Bullet: twenty capsules standing on the floor and
// moved by swept moves, a look-ahead ray each, forty flying spheres tested for contacts every
// step, the same walls. It is what the physics alone costs; the game's frame adds
// its components, abilities and the creation and removal of every shot.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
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
constexpr int Fighters = 20;
constexpr int Shots = 40;

struct Block {
    Vec3 at, size;
};
// The floor and the four walls of an 11 x 7 room.
const Block Shell[] = {{{0, -0.5f, 0}, {11, 1, 7}}, {{0, 1, 4}, {13, 2, 1}}, {{0, 1, -4}, {13, 2, 1}},
                       {{6, 1, 0}, {1, 2, 9}},      {{-6, 1, 0}, {1, 2, 9}}};
Vec3 FighterAt(int i) { return {static_cast<float>(i % 10) - 4.5f, 0, i < 10 ? -2.5f : 2.5f}; }

void BM_BusyRoom(benchmark::State& state) {
    AudioSystem::UseHeadless();  // headless, as the bar is
    Random::Seed(5);
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    runtime.Service<PhysicsWorld>();
    RegisterTemplates(runtime);
    for (const Block& b : Shell) {
        GameObject* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition(b.at);
        wall->AddComponent<BoxCollider>()->SetSize(b.size);
    }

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
            GameObject* enemy = runtime.Instantiate(kinds[k], FighterAt(placed), Quat::Identity());
            // A busier room than any in the game: the shooters fire faster to keep about
            // forty shots in the air.
            if (k < 2)
                for (AttackAbility* ability : enemy->GetComponents<AttackAbility>()) ability->SetCooldown(ShooterCooldown);
        }
    }
    for (int i = 0; i < 300; ++i) runtime.Tick(FrameTime);  // past the prefire waits, into the steady state

    double inFlight = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        runtime.Tick(FrameTime);
        // Counted now and then: a count is a walk of the scene, which is not the game's work.
        if (++frames % 16 == 0) inFlight += static_cast<double>(scene.FindObjectsOfType<BulletController>().size());
    }
    state.counters["projectiles"] = inFlight / static_cast<double>(std::max<int64_t>(frames / 16, 1));
    state.counters["enemies"] = static_cast<double>(scene.FindGameObjectsWithTag("Enemy").size());
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * FrameTime, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyRoom)->Unit(benchmark::kMicrosecond);

// Closest solid in the way of a swept shape, triggers and the shape's own body aside.
struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self = nullptr;
    Sweep() : ClosestConvexResultCallback(btVector3(0, 0, 0), btVector3(0, 0, 0)) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
};

struct Touch : btCollisionWorld::ContactResultCallback {
    int hits = 0;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) ++hits;
        return 0;
    }
};

void BM_BareBulletRoom(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto solid = [&](const Vec3& at, const Vec3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    };
    for (const Block& b : Shell) solid(b.at, b.size);
    solid({0, 0.8f, 0}, {0.6f, 1.6f, 0.6f});  // the hero

    // Fighters stand on the floor by gravity and go across it only by their swept moves.
    shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 0.4f));
    auto* capsule = static_cast<btConvexShape*>(shapes.back().get());
    std::vector<btRigidBody*> fighters;
    for (int i = 0; i < Fighters; ++i) {
        btVector3 inertia;
        capsule->calculateLocalInertia(1, inertia);
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, capsule, inertia));
        Vec3 at = FighterAt(i);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, 0.5f, at.z)));
        body->setAngularFactor(0);
        body->setLinearFactor(btVector3(0, 1, 0));
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        fighters.push_back(body.get());
        objects.push_back(std::move(body));
    }
    // Shots fly from a fighter towards the hero and start again where they hit something.
    shapes.push_back(std::make_unique<btSphereShape>(0.1f));
    btCollisionShape* ball = shapes.back().get();
    struct Shot {
        btCollisionObject* object;
        btVector3 velocity;
    };
    std::vector<Shot> shots;
    auto launch = [&](Shot& shot, int n) {
        btVector3 from = fighters[static_cast<size_t>(n % Fighters)]->getWorldTransform().getOrigin();
        from.setY(0.6f);
        btVector3 to(0, 0.6f, 0);
        shot.velocity = (to - from).safeNormalize() * 6.0f;
        shot.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), from + shot.velocity * (0.02f * float(n % 7))));
        world.updateSingleAabb(shot.object);
    };
    for (int i = 0; i < Shots; ++i) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(ball);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger, 0);
        shots.push_back({object.get(), {}});
        objects.push_back(std::move(object));
        launch(shots.back(), i);
    }

    int64_t frames = 0;
    int relaunched = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < fighters.size(); ++i) {
            btRigidBody* f = fighters[i];
            btTransform from = f->getWorldTransform();
            btVector3 toHero = btVector3(0, from.getOrigin().y(), 0) - from.getOrigin();
            btVector3 step = toHero.length2() > 1e-6f ? toHero.normalized() * (1.6f * FrameTime) : btVector3(0, 0, 0);
            // A look ahead, as the wanderers do, and a swept move lifted clear of the floor.
            btVector3 eye = from.getOrigin() + btVector3(0, 0.3f, 0);
            btCollisionWorld::ClosestRayResultCallback look(eye, eye + step.normalized() * 0.6f);
            world.rayTest(look.m_rayFromWorld, look.m_rayToWorld, look);
            btTransform start = from, end = from;
            start.getOrigin() += btVector3(0, 0.05f, 0);
            end.getOrigin() = start.getOrigin() + step;
            Sweep sweep;
            sweep.self = f;
            world.convexSweepTest(capsule, start, end, sweep);
            from.getOrigin() += step * std::max(0.0f, float(sweep.m_closestHitFraction) - 0.01f);
            f->setWorldTransform(from);
        }
        world.stepSimulation(FrameTime, 1, FrameTime);
        for (size_t i = 0; i < shots.size(); ++i) {
            btTransform t = shots[i].object->getWorldTransform();
            t.getOrigin() += shots[i].velocity * FrameTime;
            shots[i].object->setWorldTransform(t);
            world.updateSingleAabb(shots[i].object);
            Touch touch;
            world.contactTest(shots[i].object, touch);
            if (touch.hits > 0) launch(shots[i], relaunched++);
        }
        ++frames;
    }
    for (auto& object : objects) {
        if (auto* body = btRigidBody::upcast(object.get()))
            world.removeRigidBody(body);
        else
            world.removeCollisionObject(object.get());
    }
    state.counters["realtime_x"] = benchmark::Counter(static_cast<double>(frames) * FrameTime, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBulletRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
