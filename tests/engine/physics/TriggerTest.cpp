#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

// Destroys (or disables) whatever enters it, from inside the callback.
class Zapper : public Component {
public:
    bool disableInstead = false;
    int zapped = 0;

protected:
    void OnTriggerEnter(Collider& other) override {
        ++zapped;
        if (disableInstead)
            other.gameObject().SetActive(false);
        else
            Destroy(&other.gameObject());
    }
};

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterOncePerOverlapAndAgainAfterLeavingAndReentering) {
    GameObject* area = Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    area->SetTag("Door");
    auto* areaHeard = area->AddComponent<TriggerRecorder>();
    Rigidbody* hero = Walker("Hero", {5, 0, 0}, false);
    hero->gameObject().SetTag("Player");
    auto* heroHeard = hero->gameObject().AddComponent<TriggerRecorder>();

    Frames(3);
    EXPECT_TRUE(areaHeard->heard.empty());

    hero->transform().SetPosition({0.5f, 0, 0});  // teleport in
    Frames(30);                                    // stays inside for many steps
    ASSERT_EQ(areaHeard->heard.size(), 1u);
    EXPECT_EQ(areaHeard->heard[0].otherTag, "Player");
    EXPECT_FALSE(areaHeard->heard[0].otherIsTrigger);
    ASSERT_EQ(heroHeard->heard.size(), 1u);
    EXPECT_EQ(heroHeard->heard[0].otherTag, "Door");
    EXPECT_TRUE(heroHeard->heard[0].otherIsTrigger);

    hero->transform().SetPosition({5, 0, 0});
    Frames(3);
    hero->transform().SetPosition({0, 0, 0.5f});
    Frames(3);
    EXPECT_EQ(areaHeard->heard.size(), 2u);
    EXPECT_EQ(heroHeard->heard.size(), 2u);
}

TEST_F(TriggerTest, WalkingInIsSeenOnTheStepTheShapesTouch) {
    Box("Area", {2, 0, 0}, {1, 2, 2}, true)->AddComponent<TriggerRecorder>();
    Rigidbody* hero = Walker("Hero", {0, 0, 0}, false);
    auto* heard = hero->gameObject().AddComponent<TriggerRecorder>();
    // Bounding boxes overlap long before the shapes do; only the real contact counts.
    int steps = 0;
    while (heard->heard.empty() && steps < 200) {
        hero->MovePosition(hero->transform().Position() + Vec3(0.01f, 0, 0));
        physics.FixedStep(0.02f);
        ++steps;
    }
    ASSERT_EQ(heard->heard.size(), 1u);
    float x = hero->transform().Position().x;
    EXPECT_GE(x + 0.3f, 1.5f - 1e-3f);  // capsule's surface has reached the area's face
    EXPECT_LE(x + 0.3f, 1.5f + 0.011f);
}

TEST_F(TriggerTest, StaticKinematicAndTriggerPairsAllReport) {
    struct Case {
        const char* name;
        bool otherTrigger;
        bool otherKinematic;  // else static (no body at all)
    };
    for (Case c : {Case{"static solid", false, false}, Case{"static trigger", true, false},
                   Case{"kinematic solid", false, true}}) {
        SCOPED_TRACE(c.name);
        Runtime fresh;
        Scene& s = fresh.GetScene();
        GameObject* area = s.CreateObject("Area");
        area->AddComponent<SphereCollider>()->SetIsTrigger(true);
        auto* areaHeard = area->AddComponent<TriggerRecorder>();
        GameObject* other = s.CreateObject("Other");
        other->transform().SetPosition({0.6f, 0, 0});
        other->AddComponent<SphereCollider>()->SetIsTrigger(c.otherTrigger);
        if (c.otherKinematic) other->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* otherHeard = other->AddComponent<TriggerRecorder>();
        fresh.Tick(FrameTime);
        fresh.Tick(FrameTime);
        ASSERT_EQ(areaHeard->heard.size(), 1u);
        EXPECT_EQ(areaHeard->heard[0].otherName, "Other");
        EXPECT_EQ(areaHeard->heard[0].otherIsTrigger, c.otherTrigger);
        ASSERT_EQ(otherHeard->heard.size(), 1u);
        EXPECT_EQ(otherHeard->heard[0].otherName, "Area");
    }
}

TEST_F(TriggerTest, ProjectileOfOnlyATriggerFliesAndItsBodyObjectHearsTheHit) {
    GameObject* target = Box("Target", {5, 0, 0}, {1, 2, 2});
    target->SetTag("Enemy");
    GameObject* shot = scene.CreateObject("Shot");
    auto* body = shot->AddComponent<Rigidbody>();
    body->UseGravity = false;
    auto* shotHeard = shot->AddComponent<TriggerRecorder>();
    // The trigger sits on a child; the body's object hears its contacts as well.
    GameObject* tip = scene.CreateObject("Tip", &shot->transform());
    tip->AddComponent<SphereCollider>()->SetRadius(0.1f);
    tip->GetComponent<SphereCollider>()->SetIsTrigger(true);
    auto* tipHeard = tip->AddComponent<TriggerRecorder>();
    body->SetVelocity({10, 0, 0});
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({0, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, true, hit));
    Seconds(0.3f);
    EXPECT_TRUE(shotHeard->heard.empty());
    Seconds(0.2f);  // the tip reaches x = 4.4 between 0.43 s and 0.45 s
    ASSERT_EQ(tipHeard->heard.size(), 1u);
    EXPECT_EQ(tipHeard->heard[0].otherTag, "Enemy");
    ASSERT_EQ(shotHeard->heard.size(), 1u);
    EXPECT_EQ(shotHeard->heard[0].otherTag, "Enemy");
    EXPECT_NEAR(shot->transform().Position().x, 5.0f, 0.1f);  // a trigger never stops its body
}

TEST_F(TriggerTest, IgnoredLayersAndOwnBodyPartsDoNotPair) {
    GameObject* area = Box("Area", {0, 0, 0}, {2, 2, 2}, true);
    area->SetLayer(5);
    auto* heard = area->AddComponent<TriggerRecorder>();
    Rigidbody* hero = Walker("Hero", {0, 0, 0}, false);
    hero->gameObject().SetLayer(6);
    // A trigger carried by the hero overlaps the hero's own capsule all the time.
    GameObject* sensor = scene.CreateObject("Sensor", &hero->transform());
    sensor->SetLayer(6);
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* sensorHeard = sensor->AddComponent<TriggerRecorder>();
    physics.IgnoreLayerCollision(5, 6);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(6, 5));
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(5, 5));
    Frames(5);
    EXPECT_TRUE(heard->heard.empty());
    EXPECT_TRUE(sensorHeard->heard.empty());

    physics.IgnoreLayerCollision(5, 6, false);
    Frames(2);
    EXPECT_EQ(heard->heard.size(), 2u);  // the capsule and the sensor
    EXPECT_EQ(sensorHeard->heard.size(), 1u);
}

TEST_F(TriggerTest, ResizingAndTogglingAtRunTimeTakesEffect) {
    GameObject* area = Box("Area", {0, 0, 0}, {1, 1, 1}, true);
    auto* heard = area->AddComponent<TriggerRecorder>();
    Box("Crate", {2, 0, 0}, {1, 1, 1});
    Frames(3);
    EXPECT_TRUE(heard->heard.empty());
    area->GetComponent<BoxCollider>()->SetSize({4, 1, 1});
    Frames(2);
    ASSERT_EQ(heard->heard.size(), 1u);

    // No longer a trigger: nothing to report, and a trigger again is a new enter.
    area->GetComponent<BoxCollider>()->SetIsTrigger(false);
    Frames(2);
    area->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Frames(2);
    EXPECT_EQ(heard->heard.size(), 2u);
}

TEST_F(TriggerTest, DestroyingTheOtherSideInsideTheCallbackIsSafe) {
    GameObject* zapper = Box("Zapper", {0, 0, 0}, {3, 3, 3}, true);
    auto* zap = zapper->AddComponent<Zapper>();
    // Three victims enter on the same step; the first callback kills them one by one.
    std::vector<Ref<GameObject>> victims;
    for (int i = 0; i < 3; ++i) {
        GameObject* v = Sphere("Victim" + std::to_string(i), {float(i) * 0.5f - 0.5f, 0, 0}, 0.2f);
        v->AddComponent<TriggerRecorder>();
        victims.emplace_back(v);
    }
    Frames(3);
    EXPECT_EQ(zap->zapped, 3);
    for (auto& v : victims) EXPECT_FALSE(v);
    EXPECT_EQ(physics.ObjectCount(), 1);
    Frames(3);
    EXPECT_EQ(zap->zapped, 3);
}

TEST_F(TriggerTest, SideDisabledByAnEarlierEventHearsNothingMore) {
    auto* zap = Box("Zapper", {0, 0, 0}, {1, 1, 1}, true)->AddComponent<Zapper>();
    zap->disableInstead = true;
    GameObject* victim = Sphere("Victim", {0.6f, 0, 0}, 0.2f);
    auto* victimHeard = victim->AddComponent<TriggerRecorder>();
    // Overlaps the victim only; its event comes after the zapper's on the same step.
    auto* witness = Box("Witness", {1.2f, 0, 0}, {1, 1, 1}, true)->AddComponent<TriggerRecorder>();
    Frames(2);
    EXPECT_EQ(zap->zapped, 1);
    EXPECT_TRUE(victimHeard->heard.empty());
    EXPECT_TRUE(witness->heard.empty());

    victim->SetActive(true);  // back: both overlaps are new again
    Frames(2);
    EXPECT_EQ(zap->zapped, 2);
    EXPECT_TRUE(witness->heard.empty());  // zapped again before the witness's turn

    zap->disableInstead = false;
    zap->SetEnabled(false);  // a disabled component hears nothing; the collider still counts
    victim->SetActive(true);
    Frames(2);
    EXPECT_EQ(zap->zapped, 2);
    ASSERT_EQ(witness->heard.size(), 1u);
    EXPECT_EQ(witness->heard[0].otherName, "Victim");
}

}  // namespace
