#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

#include "PhysicsFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

// Drives its body towards a point at a fixed speed, every fixed step, like the hero.
class Mover : public Component {
public:
    Vec3 velocity;

protected:
    void FixedUpdate() override {
        auto* body = GetComponent<Rigidbody>();
        body->MovePosition(transform().Position() + velocity * Time::FixedDeltaTime());
    }
};

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, GravityDropsADynamicBodyOntoAStaticBox) {
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* body = crate->AddComponent<Rigidbody>();
    Seconds(0.3f);
    float y = crate->transform().Position().y;
    EXPECT_LT(y, 2.7f);  // falling: about g t^2 / 2
    EXPECT_LT(body->Velocity().y, -2.0f);
    Seconds(2.0f);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.03f);  // resting on the floor's top
    EXPECT_NEAR(body->Velocity().y, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, BodiesWithoutGravityOrKinematicStayPut) {
    auto* floating = Box("Floating", {0, 3, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    floating->UseGravity = false;
    auto* kinematic = Box("Kinematic", {3, 3, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    Seconds(1.0f);
    EXPECT_EQ(floating->transform().Position(), Vec3(0, 3, 0));
    EXPECT_EQ(kinematic->transform().Position(), Vec3(3, 3, 0));

    // Gravity switched on at run time applies from the next step.
    floating->UseGravity = true;
    kinematic->SetKinematic(false);
    Seconds(0.5f);
    EXPECT_LT(floating->transform().Position().y, 2.0f);
    EXPECT_LT(kinematic->transform().Position().y, 2.0f);
}

TEST_F(RigidbodyTest, WorldGravityChangeReachesBodiesThatUseIt) {
    auto* falling = Box("Falling", {0, 0, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    auto* floating = Box("Floating", {5, 0, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    floating->UseGravity = false;
    Frames(2);
    physics.SetGravity({2, 0, 0});
    EXPECT_EQ(physics.Gravity(), Vec3(2, 0, 0));
    Seconds(1.0f);
    EXPECT_NEAR(falling->transform().Position().x, 1.0f, 0.05f);  // a t^2 / 2
    EXPECT_EQ(floating->transform().Position(), Vec3(5, 0, 0));
}

TEST_F(RigidbodyTest, KinematicMoveIntoAWallStopsAtTheWallAndDoesNotBounce) {
    Box("Wall", {2, 0, 0}, {1, 4, 4});  // near face at x = 1.5
    Rigidbody* hero = Walker("Hero", {0, 0, 0}, false);
    auto* mover = hero->gameObject().AddComponent<Mover>();
    mover->velocity = {3.5f, 0, 0};
    Seconds(0.2f);
    float midway = hero->transform().Position().x;
    EXPECT_NEAR(midway, 0.7f, 0.08f);  // free moves are exact
    Seconds(2.0f);
    float x = hero->transform().Position().x;
    EXPECT_LE(x, 1.2f + 0.02f);  // capsule radius 0.3 short of the face
    EXPECT_GE(x, 1.1f);
    mover->velocity = Vec3::Zero();
    Seconds(0.5f);
    EXPECT_NEAR(hero->transform().Position().x, x, 0.02f);
    EXPECT_NEAR(hero->Velocity().x, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, MovesAlongTheFloorAreExactAndFallingContinuesWhileMoving) {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 40});  // ends at x = 2: a ledge
    Rigidbody* hero = Walker("Hero", {0, 0.8f, 0});
    Seconds(0.5f);  // settle on the floor
    float standing = hero->transform().Position().y;
    EXPECT_NEAR(standing, 0.8f, 0.03f);
    auto* mover = hero->gameObject().AddComponent<Mover>();
    mover->velocity = {0, 0, 3.5f};
    Seconds(1.0f);
    EXPECT_NEAR(hero->transform().Position().z, 3.5f, 0.1f);  // friction does not eat the move
    EXPECT_NEAR(hero->transform().Position().y, standing, 0.02f);

    mover->velocity = {3.5f, 0, 0};  // walk off the ledge
    Seconds(1.5f);
    EXPECT_LT(hero->transform().Position().y, -1.0f);
}

TEST_F(RigidbodyTest, KinematicMovesGoExactlyWhereToldAndPushDynamicBodies) {
    Box("Wall", {1, 0, 2}, {0.2f, 4, 1});  // in the pusher's way, off the ball's line
    GameObject* pusher = Box("Pusher", {0, 0, 2}, {1, 1, 5});
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetKinematic(true);
    Rigidbody* ball = Walker("Ball", {1.0f, 0, 0}, false);
    for (int i = 0; i < 30; ++i) {  // 30 steps of 0.05: the pusher ends at x = 1.5
        kinematic->MovePosition(pusher->transform().Position() + Vec3(0.05f, 0, 0));
        physics.FixedStep(0.02f);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 1.5f, 1e-4f);  // walls do not stop a kinematic body
    EXPECT_GT(ball->transform().Position().x, 1.5f + 0.5f + 0.3f - 0.05f);  // pushed ahead of its face
    EXPECT_GT(ball->Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, FreezePositionYHoldsHeightOverAHole) {
    Rigidbody* hero = Walker("Hero", {0, 2, 0});
    hero->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    auto* mover = hero->gameObject().AddComponent<Mover>();
    mover->velocity = {1, 0, 0};
    hero->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Seconds(1.0f);
    EXPECT_EQ(hero->transform().Position().y, 2.0f);
    EXPECT_NEAR(hero->transform().Position().x, 1.0f, 0.05f);

    hero->Constraints = RigidbodyConstraints::FreezeRotation;  // the jump ends
    Seconds(0.5f);
    EXPECT_LT(hero->transform().Position().y, 1.0f);
}

TEST_F(RigidbodyTest, AMoveToWhereTheBodyStandsLeavesItsFrictionAsItWas) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* hero = Walker("Hero", {0, 0.8f, 0});
    auto* mover = hero->gameObject().AddComponent<Mover>();  // standing still: moves of zero
    Seconds(0.5f);
    mover->SetEnabled(false);
    hero->AddForce({1.5f, 0, 0}, ForceMode::VelocityChange);  // a bump
    Seconds(1.0f);
    EXPECT_NEAR(hero->Velocity().x, 0.0f, 0.01f);  // friction stopped it
    EXPECT_LT(hero->transform().Position().x, 0.5f);
}

// Walkers whose moves alone move them across the floor: the hero and the enemies.
class FrozenWalkerTest : public RigidbodyTest {
protected:
    FrozenWalkerTest() {
        // The floor in plates of one cell, as rooms lay it.
        for (int x = -6; x < 6; ++x)
            for (int z = -3; z < 3; ++z) Box("Plate", {float(x) + 0.5f, -0.1f, float(z) + 0.5f}, {1, 0.2f, 1});
    }
    Rigidbody* Frozen(const std::string& name, const Vec3& at, bool gravity = true) {
        Rigidbody* body = Walker(name, at, gravity);
        body->Constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionXZ;
        return body;
    }
};

TEST_F(FrozenWalkerTest, MovesAcrossThePlatesAreExactAndWallsStopThemWithoutABounce) {
    Box("Wall", {4, 1, 0}, {0.5f, 2, 6});  // near face at x = 3.75
    Rigidbody* hero = Frozen("Hero", {-3, 0.8f, 0.5f});
    Seconds(0.3f);
    const float standing = hero->transform().Position().y;
    auto* mover = hero->gameObject().AddComponent<Mover>();
    mover->velocity = {3.5f, 0, 0};
    Seconds(1.0f);
    EXPECT_NEAR(hero->transform().Position().x, 0.5f, 1e-3f);  // no seam slows it
    EXPECT_NEAR(hero->transform().Position().y, standing, 0.01f);
    Seconds(2.0f);
    EXPECT_NEAR(hero->transform().Position().x, 3.75f - 0.3f, 0.02f);
    mover->velocity = Vec3::Zero();
    Seconds(0.5f);
    EXPECT_NEAR(hero->transform().Position().x, 3.45f, 0.02f);
    EXPECT_EQ(hero->Velocity().x, 0.0f);
}

TEST_F(FrozenWalkerTest, AMoveIntoAWallAtAnAngleSlidesAlongIt) {
    Box("Wall", {0, 1, 2}, {10, 2, 0.5f});  // near face at z = 1.75
    Rigidbody* hero = Frozen("Hero", {0, 0.8f, 0});
    auto* mover = hero->gameObject().AddComponent<Mover>();
    mover->velocity = {2, 0, 2};
    Seconds(1.5f);
    EXPECT_NEAR(hero->transform().Position().z, 1.75f - 0.3f, 0.02f);
    EXPECT_NEAR(hero->transform().Position().x, 3.0f, 0.05f);  // kept going along the wall
}

TEST_F(FrozenWalkerTest, NeitherAWalkerNorAThrownBodyShovesAnIdleOne) {
    Rigidbody* hero = Frozen("Hero", {0, 0.8f, 0});
    hero->gameObject().AddComponent<Mover>();  // idle: moves of zero every step
    // Walkers from both sides, a heavy ball thrown at him.
    Rigidbody* left = Frozen("Left", {-1.5f, 0.8f, 0});
    left->gameObject().AddComponent<Mover>()->velocity = {1.6f, 0, 0};
    Rigidbody* right = Frozen("Right", {1.5f, 0.8f, 0});
    right->gameObject().AddComponent<Mover>()->velocity = {-1.6f, 0, 0.3f};
    GameObject* ball = Sphere("Ball", {0, 0.8f, 2}, 0.2f);
    auto* thrown = ball->AddComponent<Rigidbody>();
    thrown->Mass = 4;
    thrown->AddForce({0, 0, -6}, ForceMode::VelocityChange);
    Seconds(0.2f);
    const Vec3 before = hero->transform().Position();
    Seconds(3.0f);
    const Vec3 after = hero->transform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 0.01f);
    EXPECT_EQ(hero->Velocity().x, 0.0f);
    EXPECT_EQ(hero->Velocity().z, 0.0f);
    // The walkers stopped at him, one sliding round him as far as its move goes.
    EXPECT_NEAR(left->transform().Position().x, -0.6f, 0.02f);
    EXPECT_NEAR(left->transform().Position().z, 0.0f, 1e-4f);
    EXPECT_GT(right->transform().Position().z, 0.6f);
}

TEST_F(FrozenWalkerTest, ALiftUnderAFrozenWalkerCarriesItUp) {
    GameObject* lift = Box("Lift", {3, -0.1f, 0}, {1.5f, 0.2f, 1.5f});
    auto* platform = lift->AddComponent<Rigidbody>();
    platform->SetKinematic(true);
    Rigidbody* hero = Frozen("Hero", {3, 0.8f, 0});
    hero->gameObject().AddComponent<Mover>();
    Seconds(0.3f);
    for (int i = 0; i < 50; ++i) {  // a metre up in a second, a step a frame
        platform->MovePosition(lift->transform().Position() + Vec3(0, 0.02f, 0));
        runtime.Tick(0.02f);
    }
    Seconds(0.3f);
    EXPECT_NEAR(hero->transform().Position().y, 1.8f, 0.05f);
    EXPECT_NEAR(hero->transform().Position().x, 3.0f, 1e-4f);
}

TEST_F(FrozenWalkerTest, FrozenInHeightWithoutGravityOnlyMovesLiftOrLowerIt) {
    Rigidbody* flier = Frozen("Flier", {0, 0.8f, 0}, false);
    flier->Constraints = flier->Constraints | RigidbodyConstraints::FreezePositionY;
    // A walker overlapping it from below at one side: the contact would push the flier up
    // and away, and the walker down, if anything but moves moved them.
    Rigidbody* walker = Frozen("Walker", {0.55f, 0.6f, 0});
    Seconds(1.0f);
    EXPECT_NEAR(flier->transform().Position().y, 0.8f, 1e-4f);
    EXPECT_NEAR(flier->transform().Position().x, 0.0f, 1e-4f);
    EXPECT_EQ(flier->Velocity(), Vec3::Zero());
    EXPECT_NEAR(walker->transform().Position().x, 0.55f, 1e-4f);

    auto* mover = flier->gameObject().AddComponent<Mover>();
    mover->velocity = {-1, 1, 0};  // up and away
    Seconds(1.0f);
    EXPECT_NEAR(flier->transform().Position().y, 1.8f, 0.02f);
    EXPECT_NEAR(flier->transform().Position().x, -1.0f, 0.02f);
    mover->velocity = {0, -3, 0};  // down onto the floor, which stops it
    Seconds(1.0f);
    EXPECT_NEAR(flier->transform().Position().y, 0.8f, 0.01f);
}

TEST_F(RigidbodyTest, ImpulsesAndVelocityChangesRespectMass) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;
    };
    for (Case c : {Case{ForceMode::Impulse, 2.0f, 3.0f}, Case{ForceMode::VelocityChange, 2.0f, 6.0f},
                   Case{ForceMode::Impulse, 0.5f, 12.0f}}) {
        Runtime fresh;
        GameObject* o = fresh.GetScene().CreateObject("Ball");
        o->AddComponent<SphereCollider>();
        auto* body = o->AddComponent<Rigidbody>();
        body->UseGravity = false;
        body->Mass = c.mass;
        body->AddForce({6, 0, 0}, c.mode);
        EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
        // Built inside a template, the same push counts before the body joins the world.
        GameObject* twin;
        {
            BuildScope build(fresh.GetScene());
            twin = fresh.GetScene().CreateObject("Twin");
            twin->transform().SetPosition({0, 5, 0});
            twin->AddComponent<SphereCollider>();
            auto* early = twin->AddComponent<Rigidbody>();
            early->UseGravity = false;
            early->Mass = c.mass;
            early->AddForce({6, 0, 0}, c.mode);
        }
        for (int i = 0; i < 6; ++i) fresh.Tick(FrameTime);  // 5 steps
        EXPECT_NEAR(o->transform().Position().x, c.expectedSpeed * 0.1f, 1e-3f);
        EXPECT_NEAR(twin->transform().Position().x, c.expectedSpeed * 0.1f, 1e-3f);
    }
}

TEST_F(RigidbodyTest, AngularImpulseSpinsUnlessRotationIsFrozen) {
    auto* free = Box("Free", {0, 0, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    free->UseGravity = false;
    auto* locked = Box("Locked", {5, 0, 0}, {1, 1, 1})->AddComponent<Rigidbody>();
    locked->UseGravity = false;
    locked->Constraints = RigidbodyConstraints::FreezeRotation;
    free->AddTorque({0, 1, 0});
    locked->AddTorque({0, 1, 0});
    EXPECT_GT(free->AngularVelocity().y, 0.5f);
    EXPECT_EQ(locked->AngularVelocity(), Vec3::Zero());
    Seconds(0.5f);
    EXPECT_GT(Quat::Angle(free->transform().Rotation(), Quat::Identity()), 10.0f);
    EXPECT_EQ(locked->transform().Rotation(), Quat::Identity());

    locked->MoveRotation(Quat::Euler(0, 90, 0));  // a frozen body still turns when told to
    Frames(2);
    EXPECT_NEAR(locked->transform().Yaw(), 90.0f, 0.01f);
}

TEST_F(RigidbodyTest, TeleportedTransformIsPushedIntoTheBodyAndCollidersFollowTheBody) {
    Rigidbody* hero = Walker("Hero", {0, 0, 0}, false);
    GameObject* hand = scene.CreateObject("Hand", &hero->transform());
    hand->transform().SetLocalPosition({0.5f, 0, 0});
    hand->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    EXPECT_EQ(hand->GetComponent<BoxCollider>()->AttachedRigidbody(), hero);

    hero->transform().SetPosition({10, 0, 0});
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({10.5f, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, false, hit));
    EXPECT_EQ(hit.Collider, hand->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.Point.y, 0.1f, 1e-3f);
    EXPECT_NEAR(hero->transform().Position().x, 10.0f, 1e-5f);

    hand->transform().SetLocalPosition({-0.5f, 0, 0});  // the hand swings to the other side
    Frames(2);
    EXPECT_FALSE(physics.Raycast({10.5f, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, false, hit));
    ASSERT_TRUE(physics.Raycast({9.5f, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, false, hit));
    EXPECT_EQ(hit.Collider, hand->GetComponent<BoxCollider>());
}

TEST_F(RigidbodyTest, BodyAddedAfterItsColliderTakesItOverAndLeavesItStaticWhenRemoved) {
    GameObject* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* body = crate->AddComponent<Rigidbody>();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    Seconds(0.3f);
    float y = crate->transform().Position().y;
    EXPECT_LT(y, 3.0f);
    Destroy(body);
    Frames(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(box->Registered());
    Seconds(0.5f);
    EXPECT_NEAR(crate->transform().Position().y, y, 0.1f);  // stops where it was
    EXPECT_EQ(physics.ObjectCount(), 1);
}

TEST_F(RigidbodyTest, NonFiniteInputIsRefusedWithAnErrorAndHarmsNothing) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const float nan = std::nanf("");
    const float inf = INFINITY;
    Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* hero = Walker("Hero", {0, 0.8f, 0});
    GameObject* crate = Box("Crate", {3, 0.5f, 0}, {1, 1, 1});
    Frames(5);
    Vec3 before = hero->transform().Position();

    hero->MovePosition({nan, 0, 0});
    hero->MoveRotation({0, nan, 0, 1});
    hero->AddForce({inf, 0, 0}, ForceMode::Impulse);
    hero->AddTorque({0, nan, 0});
    hero->SetVelocity({0, 0, nan});
    hero->SetAngularVelocity({inf, 0, 0});
    EXPECT_EQ(errors.size(), 6u);
    hero->transform().SetPosition({nan, 0, 0});  // a broken teleport
    crate->transform().SetPosition({0, inf, 0});
    Frames(10);
    Log::RemoveSink(sink);

    EXPECT_EQ(errors.size(), 8u);  // one more for each broken Transform, not one per step
    Vec3 after = hero->transform().Position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-2f);
    // The world still answers sensibly: rays hit the crate where it last was.
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({3, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, false, hit));
    EXPECT_EQ(hit.Collider->gameObject().Name(), "Crate");
    EXPECT_NEAR(hit.Point.y, 1.0f, 1e-4f);
}

}  // namespace
