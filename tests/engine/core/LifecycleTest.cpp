/*
 * Drives a scene through creation, ticks, deactivation, destruction and scene loads, and checks
 * what components and searches see at each point. Recorder components append every lifecycle call
 * to one shared list, so tests can compare the exact order of calls. Some effects, such as Awake
 * and OnDisable, come inside the call that causes them; others, such as Start, destruction and
 * scene loads, wait for a tick. The later tests cover searches by name, tag, type and interface,
 * and the placement of child transforms.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {
// Shared by all recorders and tests, so SetUp empties it to drop whatever an earlier test left
// behind, its teardown included.
std::vector<std::string> g_events;

// Logs each call under the id held at that moment, not the one it was built with, so a test can
// rename a recorder and see from the log whether Awake ran before or after.
class Recorder : public Component {
public:
    explicit Recorder(std::string id_ = "r") : id(std::move(id_)) {}
    std::string id;
    int updates = 0;

protected:
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override {
        ++updates;
        g_events.push_back(id + ".Update");
    }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

// Creates a new object with a Recorder from inside its own first Update.
class Spawner : public Component {
public:
    Ref<Recorder> spawned;

protected:
    void Update() override {
        // The Ref is empty until the child is made, so later updates do not spawn more while that
        // child lives.
        if (spawned) return;
        GameObject* o = gameObject().GetScene().CreateObject("child");
        spawned = o->AddComponent<Recorder>("late");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events.clear(); }
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};
}  // namespace

TEST_F(LifecycleTest, AwakeWaitsForTheBuildAndStartPrecedesFirstUpdate) {
    {
        // While this scope is open, Awake and OnEnable are held back, so the builder can finish
        // its settings. Closing the brace runs both, before any tick.
        BuildScope build(scene);
        auto* r = scene.CreateObject("a")->AddComponent<Recorder>();
        r->id = "configured";  // set by the builder before Awake runs
        EXPECT_TRUE(g_events.empty());
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable", "configured.Start",
                                                  "configured.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
    auto* spawner = scene.CreateObject("spawner")->AddComponent<Spawner>();
    runtime.Tick(1 / 60.f);
    ASSERT_TRUE(spawner->spawned);
    // With no build scope open, Awake and OnEnable run at once, even in the middle of another
    // component's Update. Start and the first Update wait for the next tick.
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, DestroyedComponentIsGoneNextFrameAndItsRefsReadNone) {
    GameObject* o = scene.CreateObject("a");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> objRef(o);
    runtime.Tick(1 / 60.f);
    Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    EXPECT_EQ(g_events.back(), "r.OnDestroy");
    // OnDisable comes before OnDestroy, and nothing is called on the component after that.
    EXPECT_EQ(g_events[g_events.size() - 2], "r.OnDisable");
    EXPECT_EQ(scene.Find("a"), nullptr);
}

TEST_F(LifecycleTest, RefsOfAGoneObjectStayNoneWhileNewObjectsTakeUpTheFreedTokens) {
    GameObject* gone = scene.CreateObject("gone");
    Ref<GameObject> ref(gone);
    Ref<GameObject> copy = ref;
    // Copied and moved Refs must lose the object just as the first one does, so all three are held
    // across the destruction.
    Ref<GameObject> moved = std::move(copy);
    Destroy(gone);
    runtime.Tick(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(copy);
    // Many objects come and go, watched and let go, while the old Refs are held.
    std::vector<Ref<GameObject>> others;
    size_t kept = 0;
    for (int round = 0; round < 3; ++round) {
        // The list grows and shrinks by these numbers: 1500 leaves 750, then 2250 leaves 1125,
        // then 2625 leaves 1312. The sheer count gives new objects many chances to reuse what the
        // gone one freed, which must not bring the old Refs back to life.
        for (int i = 0; i < 1500; ++i) others.emplace_back(scene.CreateObject("other"));
        // Destruction waits for the tick, so the list can be walked by index here. Every even
        // index goes, which for an odd size is one more than half; the halving below rounds down
        // to match.
        for (size_t i = 0; i < others.size(); i += 2) Destroy(others[i].Get());
        kept = others.size() / 2;
        runtime.Tick(1 / 60.f);
        // After the tick the Refs of destroyed objects read none, so they can be sorted out
        // without a separate record of which were destroyed.
        others.erase(std::remove_if(others.begin(), others.end(), [](const Ref<GameObject>& r) { return !r; }),
                     others.end());
    }
    EXPECT_FALSE(ref);
    EXPECT_FALSE(moved);
    EXPECT_EQ(others.size(), kept);
    for (const auto& other : others) ASSERT_TRUE(other);
    // A Ref taken anew of a live object, and reset to another, follows that one.
    GameObject* live = others.front().Get();
    Ref<GameObject> again(live);
    again.Reset(others.back().Get());
    EXPECT_EQ(again.Get(), others.back().Get());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsScaledTime) {
    GameObject* o = scene.CreateObject("a");
    Ref<GameObject> ref(o);
    Destroy(o, 0.5f);
    // 0.25 s of the 0.5 s delay pass here. The 100 ticks at time scale 0 add nothing, and the last
    // 26 bring the total to 0.51 s, one tick over so that float rounding cannot leave it short.
    for (int i = 0; i < 25; ++i) runtime.Tick(0.01f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    for (int i = 0; i < 100; ++i) runtime.Tick(0.01f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    for (int i = 0; i < 26; ++i) runtime.Tick(0.01f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenAndStopsUpdates) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    runtime.Tick(1 / 60.f);
    parent->SetActive(false);
    // The child is never switched off itself; it goes inactive through its parent, and its
    // component hears of it inside the SetActive call.
    EXPECT_EQ(g_events.back(), "r.OnDisable");
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(scene.Find("child"), nullptr);
    runtime.Tick(1 / 60.f);
    // Still the one update from before: the tick passed the inactive child by. Reactivating the
    // parent resumes the count at 2.
    EXPECT_EQ(r->updates, 1);
    parent->SetActive(true);
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenWhenFirstActivated) {
    GameObject* o = scene.CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Recorder>();
    // Adding a component to an inactive object calls nothing. Awake is put off until the first
    // activation, which then runs Awake and OnEnable together without a tick.
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivors) {
    runtime.RegisterScene("Next", [](Scene& s) { s.CreateObject("fresh"); });
    GameObject* keep = scene.CreateObject("keeper");
    keep->SetSurvivesLoad(true);
    // Only the parent is marked to survive; the child stays because it hangs below it.
    scene.CreateObject("child", &keep->transform());
    scene.CreateObject("doomed");
    runtime.LoadScene("Next");
    EXPECT_NE(scene.Find("doomed"), nullptr);  // the load happens at the end of the frame
    runtime.Tick(1 / 60.f);
    EXPECT_EQ(runtime.ActiveSceneName(), "Next");
    // The same Scene object is emptied and refilled by the load, so the fixture's reference stays
    // good.
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    EXPECT_NE(scene.Find("keeper"), nullptr);
    EXPECT_NE(scene.Find("child"), nullptr);
    EXPECT_NE(scene.Find("fresh"), nullptr);
}

TEST_F(LifecycleTest, SearchesByNameTagTypeAndHierarchy) {
    GameObject* root = scene.CreateObject("Hero");
    root->SetTag("Player");
    GameObject* body = scene.CreateObject("Body", &root->transform());
    GameObject* sword = scene.CreateObject("Sword", &body->transform());
    auto* r = sword->AddComponent<Recorder>();
    EXPECT_EQ(scene.FindWithTag("Player"), root);
    // A bare name also finds a grandchild, while the form with a slash walks the path level by
    // level.
    EXPECT_EQ(root->transform().Find("Sword"), &sword->transform());
    EXPECT_EQ(root->transform().Find("Body/Sword"), &sword->transform());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    // The search upwards starts at the object itself, so the sword finds its own recorder. The
    // body does not, as the recorder lies below it.
    EXPECT_EQ(sword->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(body->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), r);
    body->SetActive(false);
    // Switching off the body hides the sword under it too. Passing true includes inactive objects
    // in the search.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
}

// A component found through an interface it carries as a second base, and through its base
// class: the search hands back the right part of the same object, the same on every search
// (the answer per class is remembered after the first).
struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string Greet() const = 0;
};
// Greeter is a second base and so has its own address inside the object. A search must return that
// adjusted pointer, not the address of the component part.
class Host : public Recorder, public Greeter {
public:
    std::string Greet() const override { return "hello " + id; }
};
class Bystander : public Component {};

TEST_F(LifecycleTest, SearchesByTypeFindBasesAndInterfacesOfEveryClass) {
    GameObject* object = scene.CreateObject("Host");
    object->AddComponent<Bystander>();
    auto* host = object->AddComponent<Host>();
    host->id = "a";
    GameObject* other = scene.CreateObject("Other");
    other->AddComponent<Bystander>();
    auto* second = other->AddComponent<Host>();
    second->id = "b";
    // The first round works out the answer for each class and the second uses the remembered one.
    // Two hosts make sure that what is remembered fits every object of the class, not just the one
    // first searched.
    for (int round = 0; round < 2; ++round) {
        Greeter* greeter = object->GetComponent<Greeter>();
        ASSERT_NE(greeter, nullptr);
        EXPECT_EQ(greeter, static_cast<Greeter*>(host));
        EXPECT_EQ(greeter->Greet(), "hello a");
        EXPECT_EQ(other->GetComponent<Greeter>()->Greet(), "hello b");
        EXPECT_EQ(object->GetComponent<Recorder>(), host);
        // The bystander and the host; the host counts once, though it is also a Recorder.
        EXPECT_EQ(object->GetComponents<Component>().size(), 2u);
        EXPECT_EQ(object->GetComponent<Spawner>(), nullptr);
        EXPECT_EQ(scene.FindObjectsOfType<Greeter>().size(), 2u);
        EXPECT_EQ(scene.FindObjectsOfType<Bystander>().size(), 2u);
    }
}

TEST_F(LifecycleTest, TagSearchesFindTheFirstMadeOfTheLiveActiveTaggedObjects) {
    GameObject* early = scene.CreateObject("Early");
    GameObject* late = scene.CreateObject("Late");
    late->SetTag("Enemy");
    EXPECT_EQ(scene.FindWithTag("Enemy"), late);
    early->SetTag("Enemy");  // tagged after, made before: it comes first
    EXPECT_EQ(scene.FindWithTag("Enemy"), early);
    // Results follow the order of creation, not of tagging.
    ASSERT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{early, late}));
    early->SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Enemy"), late);
    early->SetActive(true);
    late->SetTag("Friend");
    EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{early}));
    EXPECT_EQ(scene.FindWithTag("Friend"), late);
    scene.Destroy(early);
    runtime.Tick(1 / 60.f);
    // Nothing is left to find: early is destroyed and late now carries another tag.
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
    // The freed object's place may be taken by a new one, which is found by its own tag only.
    GameObject* fresh = scene.CreateObject("Fresh");
    EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
    fresh->SetTag("Enemy");
    EXPECT_EQ(scene.FindWithTag("Enemy"), fresh);
    EXPECT_EQ(scene.FindWithTag("Untagged"), nullptr);
}

TEST(Transform, WorldAndLocalPlacementFollowTheParent) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    GameObject* parent = scene.CreateObject("p");
    parent->transform().SetPosition({1, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* child = scene.CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // The parent's quarter turn about Y carries local +Z to world +X, so the child sits at (1, 0,
    // 0) + (1, 0, 0) = (2, 0, 0).
    Vec3 w = child->transform().Position();
    EXPECT_NEAR(w.x, 2, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    // Passing true keeps the world placement on detaching: the child keeps x = 2 and takes over
    // the 90 degree yaw it had from its parent.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().Position().x, 2, 1e-5);
    EXPECT_NEAR(child->transform().Yaw(), 90, 1e-3);
    // Seen from (2, 0, 0) the target lies straight along -Z, which is a yaw of 180 degrees.
    child->transform().LookAt({2, 0, -5});
    EXPECT_NEAR(child->transform().Yaw(), 180, 1e-3);
}
