// One fixed physics step of a room-sized scene: a floor, 50 dynamic bodies kept moving and 40
// trigger areas among them; beside the same bodies in bare Bullet, stepped the same way with
// the same trigger tests, so that the wrapper's own cost shows as the ratio of the two.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace hw;

// Both benchmarks take their layout and movement from AreaAt, BodyAt and Walk, so a change there
// reaches the two sides together. Shape sizes and body settings are written out separately in
// each, and have to be changed in both or the ratio stops comparing like with like. The wrapper
// side moves its bodies and calls the fixed step; the Bullet side does the driving, stepping and
// trigger bookkeeping by hand, with Touching gathering the contacts.
constexpr int Bodies = 50;
constexpr int Triggers = 40;
constexpr float Step = 0.02f;

// Eight areas to a row, the integer division giving the row: area 39 is column 7, row 4, at x =
// 4.8, z = 3. A height of 0.5 stands the one-unit box on the floor's top at y = 0.
Vec3 AreaAt(int i) { return {float(i % 8) * 1.4f - 5, 0.5f, float(i / 8) * 1.5f - 3}; }
// Ten bodies to a row, each row 0.3 higher than the last: body 49 starts at (4.9, 1.7, 2.6).
Vec3 BodyAt(int i) { return {float(i % 10) * 1.1f - 5, 0.5f + float(i / 10) * 0.3f, float(i / 10) * 1.4f - 3}; }
// Everyone walks in a slow circle so triggers keep being entered and left.
Vec3 Walk(int step, int i) {
    // The index shifts the phase by a radian per body, so neighbours head in different directions.
    float phase = float(step) * 0.05f;
    // The result is a displacement for one step, 3.5 * 0.02 = 0.07 units; turning 0.05 radians a
    // step, that traces a circle of radius 0.07 / 0.05 = 1.4.
    return Vec3(std::cos(phase + float(i)), 0, std::sin(phase + float(i))) * (3.5f * Step);
}

void BM_PhysicsStep(benchmark::State& state) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    PhysicsWorld& physics = runtime.Service<PhysicsWorld>();

    GameObject* floor = scene.CreateObject("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({12, 1, 8});
    for (int i = 0; i < Triggers; ++i) {
        GameObject* area = scene.CreateObject("Area" + std::to_string(i));
        area->transform().SetPosition(AreaAt(i));
        auto* box = area->AddComponent<BoxCollider>();
        box->SetSize({0.8f, 1, 0.8f});
        box->SetIsTrigger(true);
    }
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < Bodies; ++i) {
        GameObject* o = scene.CreateObject("Body" + std::to_string(i));
        o->transform().SetPosition(BodyAt(i));
        o->AddComponent<SphereCollider>()->SetRadius(0.3f);
        auto* body = o->AddComponent<Rigidbody>();
        body->Constraints = RigidbodyConstraints::FreezeRotation;
        bodies.push_back(body);
    }

    int step = 0;
    for (auto _ : state) {
        // The target is relative to where the body is now, so it has to be set again before every
        // step.
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->MovePosition(bodies[i]->transform().Position() + Walk(step, int(i)));
        ++step;
        // Only the physics service is stepped, not the whole runtime, so other per-frame work
        // stays out of the figure.
        physics.FixedStep(Step);
    }
    state.counters["bodies"] = Bodies;
    state.counters["triggers"] = Triggers;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// Collects what a trigger really touches.
struct Touching : btCollisionWorld::ContactResultCallback {
    // Both pointers must be set before the contact test; the pair list is borrowed and shared by
    // all areas of a step.
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>>* pairs = nullptr;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet can also report points that are close but still apart, with a positive distance;
        // those are not touches.
        if (point.getDistance() > 0) return 0;
        // The tested object may arrive on either side of the callback, so the other one has to be
        // picked out.
        const btCollisionObject* other = a->getCollisionObject() == self ? b->getCollisionObject() : a->getCollisionObject();
        // Ordering the two addresses gives a pair one form, so repeats from several contact points
        // compare equal and can be removed later.
        pairs->emplace_back(std::min(self, other), std::max(self, other));
        return 0;
    }
};

// The reference: the same floor, areas and bodies straight in Bullet. Each step drives every
// body towards its target with a velocity, steps once, and tests every area for contacts,
// keeping the sorted pairs that are new.
void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Bullet boxes take half extents: (6, 0.5, 4) is the 12 x 1 x 8 floor of the other benchmark,
    // and the area shape below halves 0.8 x 1 x 0.8 likewise.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(6, 0.5f, 4)));
    auto ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(shapes.back().get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(ground.get());
    objects.push_back(std::move(ground));

    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.4f, 0.5f, 0.4f)));
    btCollisionShape* areaShape = shapes.back().get();
    std::vector<btCollisionObject*> areas;
    for (int i = 0; i < Triggers; ++i) {
        auto area = std::make_unique<btCollisionObject>();
        area->setCollisionShape(areaShape);
        area->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        Vec3 p = AreaAt(i);
        area->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Areas are found by their contact tests alone: they pair with nothing in the broadphase.
        world.addCollisionObject(area.get(), btBroadphaseProxy::SensorTrigger, 0);
        areas.push_back(area.get());
        objects.push_back(std::move(area));
    }

    shapes.push_back(std::make_unique<btSphereShape>(0.3f));
    btCollisionShape* ball = shapes.back().get();
    std::vector<btRigidBody*> bodies;
    for (int i = 0; i < Bodies; ++i) {
        btVector3 inertia;
        ball->calculateLocalInertia(1, inertia);
        // A mass of 1 makes the body dynamic. With no motion state, its transform is set directly
        // on the next lines.
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, ball, inertia));
        Vec3 p = BodyAt(i);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setAngularFactor(0);
        // Keeps Bullet from putting a slow body to sleep, which would drop it from the measured
        // work.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
    }

    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching, before, fresh;
    std::vector<btVector3> drive(bodies.size());
    int step = 0;
    double pairsSeen = 0;
    for (auto _ : state) {
        // Driven for the step, then given back their own velocity, as a kinematic move does.
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Dividing by the step turns the displacement into a velocity, 0.07 / 0.02 = 3.5 units
            // a second. It is added to the current velocity rather than replacing it, so the fall
            // under gravity is kept.
            Vec3 move = Walk(step, int(i)) / Step;
            drive[i] = btVector3(move.x, move.y, move.z);
            bodies[i]->setLinearVelocity(bodies[i]->getLinearVelocity() + drive[i]);
        }
        ++step;
        // Elapsed time equals the fixed step and one substep is allowed, so each call advances the
        // world by one step.
        world.stepSimulation(Step, 1, Step);
        // Taking off exactly what was added leaves the changes made by gravity and contacts during
        // the step.
        for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->setLinearVelocity(bodies[i]->getLinearVelocity() - drive[i]);
        touching.clear();
        for (btCollisionObject* area : areas) {
            Touching collector;
            collector.self = area;
            collector.pairs = &touching;
            world.contactTest(area, collector);
        }
        // Sorting puts equal pairs side by side, which unique needs, and set_difference below
        // relies on both of its lists being sorted.
        std::sort(touching.begin(), touching.end());
        touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
        fresh.clear();
        // Keeps the pairs touching now but not a step ago: {A, B} after {A} gives {B}. On the
        // first step the earlier list is empty, so every pair is new.
        std::set_difference(touching.begin(), touching.end(), before.begin(), before.end(), std::back_inserter(fresh));
        benchmark::DoNotOptimize(fresh.data());
        // This step's pairs become the next step's earlier list, and the old buffer is reused once
        // cleared.
        before.swap(touching);
        pairsSeen += double(before.size());
    }
    // The average number of distinct touching pairs per step, a check that the triggers are really
    // being met.
    state.counters["touching"] = pairsSeen / double(state.iterations());
    // The objects are declared after the world and so are destroyed before it; they must be taken
    // out while still alive. The upcast yields null for the floor and the areas, which are not
    // rigid bodies.
    for (auto& object : objects) {
        if (auto* body = btRigidBody::upcast(object.get()))
            world.removeRigidBody(body);
        else
            world.removeCollisionObject(object.get());
    }
    state.counters["bodies"] = Bodies;
    state.counters["triggers"] = Triggers;
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
