#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

namespace {

bool IsTriggerObject(const btCollisionObject* object) {
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Pairs for the solver only: triggers are confirmed by contact tests after the step, and
// static or kinematic objects never push each other, so neither needs a broadphase pair.
class SolverPairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (IsTriggerObject(objectA) || IsTriggerObject(objectB)) return false;
        return !(objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject());
    }
};

// Bullet's pools hold 4096 contact manifolds and as many pair algorithms, several megabytes
// written through when the world is made. Only solver pairs take them here (see
// SolverPairFilter), a few hundred in the busiest room; beyond the pools Bullet allocates.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

bool LayerMatches(const btBroadphaseProxy* proxy, uint32_t layerMask) {
    return (uint32_t(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

// Colliders really touching a probe (penetration or contact, not just bounding boxes).
struct ContactCollector : btCollisionWorld::ContactResultCallback {
    explicit ContactCollector(std::vector<Collider*>& into) : found(into) {}
    const btCollisionObject* probe = nullptr;
    uint32_t layerMask = PhysicsWorld::AllLayers;
    bool ignoreTriggers = false;
    std::vector<Collider*>& found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == probe || !LayerMatches(proxy, layerMask)) return false;
        return !(ignoreTriggers && IsTriggerObject(object));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = a->getCollisionObject() == probe ? b : a;
        if (auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer())) found.push_back(c);
        return 0;
    }
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    uint32_t layerMask = PhysicsWorld::AllLayers;
    bool ignoreTriggers = false;
    struct Hit {
        float fraction;
        const btCollisionObject* object;
        int childIndex;
        btVector3 normal;
    };
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!LayerMatches(proxy, layerMask)) return false;
        return !(ignoreTriggers && IsTriggerObject(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        hits.push_back({float(r.m_hitFraction), r.m_collisionObject, child, normal.normalized()});
        m_collisionObject = r.m_collisionObject;  // marks the callback as having hit
        return m_closestHitFraction;             // keep looking: every hit is wanted
    }
};

// Swept moves stop this far short of what is in their way.
constexpr float SweepGap = 0.005f;
// Turns along walls and corners that one swept move may take.
constexpr int MaxSlides = 3;

// The nearest solid that the swept shape runs into. What it only grazes or moves away from
// does not count: a body may slide along a wall it touches and leave one it overlaps.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const btCollisionObject* self = nullptr;
    btVector3 direction{0, 0, 0};
    btVector3 normal{0, 0, 0};
    // For a move across the floor, the lowest point of the moving shape: what lies wholly
    // below it (the floor it was lifted clear of) cannot be met and is not tested.
    btScalar lowest = -BT_LARGE_FLOAT;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self || IsTriggerObject(object) || proxy->m_aabbMax.y() < lowest) return false;
        return ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() < 1e-12f) return m_closestHitFraction;
        n.normalize();
        if (n.dot(direction) > -1e-3f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n;
        return m_closestHitFraction;
    }
};

Vec3 Masked(const Vec3& v, const Vec3& axes) { return {v.x * axes.x, v.y * axes.y, v.z * axes.z}; }

std::vector<Collider*> SortedUnique(std::vector<Collider*> colliders) {
    std::sort(colliders.begin(), colliders.end(), [](Collider* a, Collider* b) { return a->Id() < b->Id(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
    return colliders;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _pairFilter(std::make_unique<SolverPairFilter>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get())) {
    _masks.fill(AllLayers);
    static_cast<void>(BulletMemoryPooled());  // links the pools in; they are installed before main
    static_cast<btDbvtBroadphase*>(_broadphase.get())->m_deferedcollide = true;
    _world->getPairCache()->setOverlapFilterCallback(_pairFilter.get());
    // Bounds are worked out again each step only for the bodies Bullet moves; a collider of its
    // own updates its bounds itself when its transform moves it (Collider::SyncStandalone).
    _world->setForceUpdateAllAabbs(false);
    _world->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // The scene normally goes first; anything still here lets go of the world.
    while (!_colliders.empty()) RemoveCollider(*_colliders.back());
    while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

Vec3 PhysicsWorld::Gravity() const { return FromBullet(_world->getGravity()); }

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _world->setGravity(ToBullet(gravity));
    for (Rigidbody* body : _bodies) {
        RemoveFromBullet(*body->_body);
        body->_applied.reset();
        body->ApplySettings();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
    if (ignore) {
        _masks[size_t(layerA)] &= ~bitB;
        _masks[size_t(layerB)] &= ~bitA;
    } else {
        _masks[size_t(layerA)] |= bitB;
        _masks[size_t(layerB)] |= bitA;
    }
    // Re-adding every object (in its order) rebuilds the broadphase pairs under the new masks.
    btCollisionObjectArray& objects = _world->getCollisionObjectArray();
    std::vector<std::pair<btCollisionObject*, int>> all;
    for (int i = 0; i < objects.size(); ++i) {
        int group = objects[i]->getBroadphaseHandle()->m_collisionFilterGroup;
        all.emplace_back(objects[i], std::countr_zero(uint32_t(group)));
    }
    for (auto& [object, layer] : all) RemoveFromBullet(*object);
    for (auto& [object, layer] : all) AddToBullet(*object, layer);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
    return (_masks[size_t(layerA)] & (1u << layerB)) == 0;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < LayerCount ? _masks[size_t(layer)] : 0;
}

int PhysicsWorld::ObjectCount() const { return _world->getNumCollisionObjects(); }

void PhysicsWorld::AddToBullet(btCollisionObject& object, int layer) {
    int group = int(1u << layer);
    int mask = int(_masks[size_t(layer)]);
    if (btRigidBody* body = btRigidBody::upcast(&object))
        _world->addRigidBody(body, group, mask);
    else
        _world->addCollisionObject(&object, group, mask);
}

void PhysicsWorld::RemoveFromBullet(btCollisionObject& object) {
    if (btRigidBody* body = btRigidBody::upcast(&object))
        _world->removeRigidBody(body);
    else
        _world->removeCollisionObject(&object);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._world) return;
    collider.Build(*this, NextId(), collider.NearestBody());
    _colliders.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider._world != this) return;
    collider.Release();
    collider._world = nullptr;
    // Each collider is in the list once; a scene torn down removes them about in the order they
    // came, so the search from the front is short.
    if (auto at = std::find(_colliders.begin(), _colliders.end(), &collider); at != _colliders.end())
        _colliders.erase(at);
    // Leaving ends its overlaps: coming back is a new enter.
    uint64_t id = collider._id;
    std::erase_if(_overlaps, [id](const auto& pair) { return pair.first == id || pair.second == id; });
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body._world) return;
    body.Build(*this);
    _bodies.push_back(&body);
    RebindSubtree(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body._world != this) return;
    body.Release();
    body._world = nullptr;
    if (auto at = std::find(_bodies.begin(), _bodies.end(), &body); at != _bodies.end()) _bodies.erase(at);
    // Colliders on objects being destroyed go with them: they leave now rather than being
    // rebuilt as static for the moment until their own turn.
    SmallBlocks::Vector<Collider*> affected;
    for (Collider* c : _colliders)
        if (c->transform().IsChildOf(body.transform())) affected.push_back(c);
    for (Collider* c : affected) {
        if (c->gameObject().BeingDestroyed())
            RemoveCollider(*c);
        else
            c->Rebuild();
    }
}

void PhysicsWorld::DropBody(Rigidbody& body) {
    if (body._world != this) return;
    SmallBlocks::Vector<Collider*> bound;
    for (Collider* c : _colliders)
        if (c->_body == &body) bound.push_back(c);
    for (Collider* c : bound) RemoveCollider(*c);
    body.Release();
    body._world = nullptr;
    if (auto at = std::find(_bodies.begin(), _bodies.end(), &body); at != _bodies.end()) _bodies.erase(at);
}

void PhysicsWorld::RebindSubtree(Rigidbody& body) {
    SmallBlocks::Vector<Collider*> affected;
    for (Collider* c : _colliders)
        if (c->transform().IsChildOf(body.transform())) affected.push_back(c);
    for (Collider* c : affected) c->Rebuild();
}

void PhysicsWorld::PushTransforms() {
    for (Rigidbody* body : _bodies) body->PushTransform();
    for (Collider* c : _colliders) c->SyncStandalone();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : _bodies) body->WriteBack();
    // Triggers riding on bodies follow them before the overlap tests.
    for (Collider* c : _colliders) c->SyncStandalone();
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0) return;
    PushTransforms();
    for (Rigidbody* body : _bodies) body->BeginMove(dt);
    _world->stepSimulation(dt, 1, dt);
    for (Rigidbody* body : _bodies) body->EndMove();
    WriteBack();

    FindTriggerPairs();
    // Both lists are sorted by ids: the pairs new since the last step come out in that order.
    _events.clear();
    auto last = _overlaps.begin();
    for (const TouchingPair& pair : _touching) {
        last = std::lower_bound(last, _overlaps.end(), pair.ids);
        if (last == _overlaps.end() || *last != pair.ids) _events.push_back({pair.lower, pair.higher});
    }
    _overlaps.clear();
    for (const TouchingPair& pair : _touching) _overlaps.push_back(pair.ids);
    // The list is lent out for the dispatch, so that a callback may step the world again.
    std::vector<TriggerEvent> events;
    events.swap(_events);
    DispatchTriggers(events);
    events.clear();
    _events.swap(events);
}

void PhysicsWorld::FindTriggerPairs() {
    _touching.clear();
    for (Collider* trigger : _colliders) {
        if (!trigger->_isTrigger || !trigger->_standalone) continue;
        _found.clear();
        ContactCollector collector(_found);
        collector.probe = trigger->_standalone.get();
        collector.layerMask = CollisionMask(trigger->_layer);
        _world->contactTest(trigger->_standalone.get(), collector);
        for (Collider* other : _found) {
            if (other == trigger || &other->gameObject() == &trigger->gameObject()) continue;
            if (trigger->_body && other->_body == trigger->_body) continue;  // parts of one body
            const bool first = trigger->Id() < other->Id();
            _touching.push_back({{first ? trigger->Id() : other->Id(), first ? other->Id() : trigger->Id()},
                                 first ? trigger : other,
                                 first ? other : trigger});
        }
    }
    std::sort(_touching.begin(), _touching.end(),
              [](const TouchingPair& a, const TouchingPair& b) { return a.ids < b.ids; });
    _touching.erase(std::unique(_touching.begin(), _touching.end(),
                                [](const TouchingPair& a, const TouchingPair& b) { return a.ids == b.ids; }),
                    _touching.end());
}

void PhysicsWorld::DispatchTriggers(const std::vector<TriggerEvent>& events) {
    // An earlier event may have disabled or destroyed either side of a later one.
    auto live = [](const Ref<Collider>& ref) { return ref && ref->Registered() && ref->IsActiveAndEnabled(); };
    // The collider's object hears it, and so does its body's object when that is another one.
    auto deliver = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        Ref<GameObject> bodyObject(self->_body ? &self->_body->gameObject() : nullptr);
        if (bodyObject == &self->gameObject()) bodyObject.Reset();
        self->gameObject().SendTriggerEnter(*other);
        if (bodyObject && live(other)) bodyObject->SendTriggerEnter(*other);
    };
    for (const TriggerEvent& e : events) {
        if (!live(e.first) || !live(e.second)) continue;
        deliver(e.first, e.second);
        if (!live(e.first) || !live(e.second)) continue;
        deliver(e.second, e.first);
    }
}

Vec3 PhysicsWorld::SweepBody(const Rigidbody& body, const btTransform& from, const Vec3& motion, const Vec3& axes,
                             float lift) {
    const btCompoundShape* shape = body._shape.get();
    if (!shape || shape->getNumChildShapes() == 0) return motion;
    btTransform pose = from;
    pose.getOrigin() += btVector3(0, lift, 0);
    Vec3 done = Vec3::Zero();
    Vec3 left = motion;
    for (int slide = 0; slide <= MaxSlides; ++slide) {
        const float length = left.Length();
        if (length < 1e-6f) break;
        const Vec3 direction = left / length;
        float fraction = 1;
        btVector3 normal(0, 0, 0);
        for (int i = 0; i < shape->getNumChildShapes(); ++i) {
            const btCollisionShape* child = shape->getChildShape(i);
            if (!child->isConvex()) continue;
            btTransform start = pose * shape->getChildTransform(i);
            btTransform end = start;
            end.getOrigin() += ToBullet(left);
            SweepCollector collector;
            collector.self = body._body.get();
            if (left.y == 0) {
                btVector3 low, high;
                child->getAabb(start, low, high);
                collector.lowest = low.y();
            }
            collector.direction = ToBullet(direction);
            collector.m_collisionFilterGroup = int(1u << body._layer);
            collector.m_collisionFilterMask = int(CollisionMask(body._layer));
            _world->convexSweepTest(static_cast<const btConvexShape*>(child), start, end, collector);
            if (collector.m_closestHitFraction < fraction) {
                fraction = float(collector.m_closestHitFraction);
                normal = collector.normal;
            }
        }
        if (fraction >= 1) {
            done += left;
            break;
        }
        const Vec3 go = direction * std::max(0.0f, fraction * length - SweepGap);
        done += go;
        pose.getOrigin() += ToBullet(go);
        if (slide == MaxSlides) break;
        // What is left slides along the surface it met.
        const Vec3 n = FromBullet(normal);
        Vec3 rest = left - go;
        rest -= n * Vec3::Dot(rest, n);
        left = Masked(rest, axes);
    }
    return done;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == BodyTag)
        return static_cast<const Rigidbody*>(object->getUserPointer())->ColliderAt(childIndex);
    return static_cast<Collider*>(object->getUserPointer());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 uint32_t layerMask, bool ignoreTriggers) {
    std::vector<RaycastHit> out;
    Vec3 unit = direction.Normalized();
    float length = std::min(maxDistance, MaxRayDistance);
    if (unit == Vec3::Zero() || !(length > 0)) return out;
    RayCollector collector;
    collector.layerMask = layerMask;
    collector.ignoreTriggers = ignoreTriggers;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * length);
    _world->rayTest(from, to, collector);
    for (const auto& hit : collector.hits) {
        Collider* c = ColliderOf(hit.object, hit.childIndex);
        if (!c) continue;
        // Bullet's convex casts are off by up to the shape margin; take the exact entry.
        float distance = hit.fraction * length;
        Vec3 normal = FromBullet(hit.normal);
        c->Raycast(origin, unit, length, distance, normal);
        out.push_back({origin + unit * distance, normal, distance, c});
    }
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.Distance != b.Distance ? a.Distance < b.Distance : a.Collider->Id() < b.Collider->Id();
    });
    return out;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           bool ignoreTriggers, RaycastHit& out) {
    std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, ignoreTriggers);
    if (hits.empty()) return false;
    out = hits.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionObject& probe, uint32_t layerMask, bool ignoreTriggers) {
    std::vector<Collider*> found;
    ContactCollector collector(found);
    collector.probe = &probe;
    collector.layerMask = layerMask;
    collector.ignoreTriggers = ignoreTriggers;
    _world->contactTest(&probe, collector);
    return SortedUnique(std::move(found));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                   bool ignoreTriggers) {
    btSphereShape shape(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(center, Quat::Identity()));
    return Overlap(probe, layerMask, ignoreTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                                uint32_t layerMask, bool ignoreTriggers) {
    btBoxShape shape(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(ToBullet(center, rotation.Normalized()));
    return Overlap(probe, layerMask, ignoreTriggers);
}

}  // namespace hw
