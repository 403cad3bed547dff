// Timed calls and routines changed from inside timed calls and routines: the game cancels,
// adds, stops and destroys from its callbacks all the time.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace hw;

namespace {
// Longer than most delays below, so several calls fall due within one tick and their order inside
// it matters.
constexpr float Frame = 0.1f;

class Owner : public Component {
public:
    // Borrowed from the fixture. MakeOwner sets it before any routine starts, and WaitThenNote
    // uses it without a null check.
    std::vector<std::string>* log = nullptr;
    // Waits, then notes `name`; `after` runs right after the note, inside the routine.
    Routine WaitThenNote(float seconds, std::string name, std::function<void()> after = {}) {
        co_await WaitSeconds(seconds);
        log->push_back(name);
        if (after) after();
        // Gives a stop made by `after` a place to take effect: only a routine that survives this
        // wait writes the "again" line.
        co_await WaitSeconds(seconds);
        log->push_back(name + " again");
    }
};

struct SchedulerTest : ::testing::Test {
    Runtime runtime;
    std::vector<std::string> log;

    Owner* MakeOwner(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = runtime.GetScene().CreateObject(name, parent ? &parent->transform() : nullptr);
        Owner* owner = object->AddComponent<Owner>();
        owner->log = &log;
        return owner;
    }
    // Holds the text by value but the fixture by pointer, so the callback can outlive the
    // argument, not the fixture.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Tick(Frame);
    }
};
}  // namespace

TEST_F(SchedulerTest, ACallCancelsCallsDueInTheSameFrame) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    // All four delays fit in the first 0.1 s tick, so "Second" and "Repeat" are already due when
    // "First" cancels them.
    a->Invoke("Second", 0.06f, Note("second"));
    a->InvokeRepeating("Repeat", 0.07f, 0.05f, Note("repeat"));
    b->Invoke("Other", 0.08f, Note("other"));
    // Earliest first: added last, but due before the others of this frame.
    a->Invoke("First", 0.05f, [&] {
        log.push_back("first");
        a->CancelInvoke("Second");
        a->CancelInvoke("Repeat");
    });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "other"}));
    // Another 0.5 s spans many periods of the 0.05 s repetition, so one that survived would show
    // in the log.
    Frames(5);
    EXPECT_EQ(log.size(), 2u) << "the cancelled ones never come back";
    EXPECT_FALSE(a->IsInvoking("Second"));
    EXPECT_FALSE(a->IsInvoking("Repeat"));
}

TEST_F(SchedulerTest, ACallCancellingAllItsOwnersCallsSparesOnlyOtherOwners) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    a->Invoke("Later", 0.09f, Note("later"));
    b->Invoke("Later", 0.09f, Note("b later"));
    // Due at 0.01 s, so it runs before both 0.09 s calls of the same tick and takes only a's
    // along.
    a->InvokeRepeating("Self", 0.01f, 0.01f, [&] {
        log.push_back("self");
        a->CancelInvoke();  // its own repetition too
    });
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"self", "b later"}));
}

TEST_F(SchedulerTest, ACallAddsCallsThatRunAtTheirOwnTimeNotInThePassThatAddedThem) {
    Owner* a = MakeOwner("a");
    int soon = 0;
    a->Invoke("Spawn", 0.05f, [&] {
        log.push_back("spawn");
        // Enough to move the call list while the pass walks it.
        for (int i = 0; i < 100; ++i) a->Invoke("Soon", 0.0f, [&] { ++soon; });
        a->Invoke("Later", 0.25f, Note("later"));
    });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn"}));
    // Even with no delay, a call added during a pass waits for the next tick.
    EXPECT_EQ(soon, 0);
    Frames(1);
    EXPECT_EQ(soon, 100);
    EXPECT_EQ(log.size(), 1u);
    // "Later" was added in the first tick with 0.25 s to go: too late for the second tick, which
    // ends at 0.2 s, but due before the fourth ends at 0.4 s.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn", "later"}));
}

TEST_F(SchedulerTest, ACallThatAddsItselfAgainWithNoDelayRunsOncePerFrame) {
    Owner* a = MakeOwner("a");
    int runs = 0;
    // The lambda refers to the variable that holds it, which is how it can schedule itself;
    // `again` must stay alive while frames run.
    std::function<void()> again = [&] {
        ++runs;
        a->Invoke("Again", 0.0f, again);
    };
    a->Invoke("Again", 0.0f, again);
    Frames(5);
    // One run for each tick. If the pass took up calls added during it, the first tick would never
    // finish.
    EXPECT_EQ(runs, 5);
    // The fifth run has queued a sixth, which is still waiting.
    EXPECT_TRUE(a->IsInvoking("Again"));
}

TEST_F(SchedulerTest, RoutinesStoppedFromCallsAndRoutinesOfTheSameFrameDoNotResume) {
    Owner* a = MakeOwner("a");
    Owner* b = MakeOwner("b");
    // Due together in the first frame: a call and three routines.
    RoutineId byCall = a->StartCoroutine(a->WaitThenNote(0.05f, "stopped by a call"));
    b->StartCoroutine(b->WaitThenNote(0.05f, "all of b's stopped by a call"));
    // Declared ahead of the stopper, whose lambda reads it by reference. The real id is filled in
    // below, before any frame runs.
    RoutineId byRoutine = 0;
    a->StartCoroutine(a->WaitThenNote(0.05f, "stopper", [&] { a->StopCoroutine(byRoutine); }));
    byRoutine = a->StartCoroutine(a->WaitThenNote(0.05f, "stopped by a routine"));
    // Timed calls run before the routines due in the same tick, so these stops arrive before
    // byCall and b's routine can resume.
    a->Invoke("Stop", 0.05f, [&] {
        a->StopCoroutine(byCall);
        b->StopAllCoroutines();
    });
    Frames(1);
    // The stopper was started before its victim and resumes first, so the victim is stopped before
    // its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"stopper", "stopper again"}));
    EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(SchedulerTest, ARoutineThatStopsItselfRunsOnToItsNextWaitAndEndsThere) {
    Owner* a = MakeOwner("a");
    RoutineId self = 0;
    // `self` is read only after the first wait, by which time StartCoroutine has returned and the
    // id is stored.
    self = a->StartCoroutine(a->WaitThenNote(0.05f, "once", [&] { a->StopCoroutine(self); }));
    Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
    EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u);
}

// The routine waits 0.15 s; what happens to its owner meanwhile decides whether it ever
// resumes. Its owner's timed call, due at the same time, ends only with a destroy.
TEST_F(SchedulerTest, AWaitingRoutineEndsWhenItsOwnerIsDestroyedOrDeactivated) {
    // `resumes` says whether the routine gets past its wait, `callRuns` whether the timed call
    // still fires. They differ for deactivation, which ends routines but leaves calls alone.
    struct Case {
        const char* name;
        std::function<void(Owner&, GameObject& parent)> act;
        bool resumes;
        bool callRuns;
    };
    const Case cases[] = {
        {"nothing happens", [](Owner&, GameObject&) {}, true, true},
        {"object destroyed", [](Owner& o, GameObject&) { Destroy(&o.gameObject()); }, false, false},
        {"component destroyed", [](Owner& o, GameObject&) { Destroy(&o); }, false, false},
        {"parent destroyed", [](Owner&, GameObject& p) { Destroy(&p); }, false, false},
        {"object deactivated", [](Owner& o, GameObject&) { o.gameObject().SetActive(false); }, false, true},
        {"parent deactivated", [](Owner&, GameObject& p) { p.SetActive(false); }, false, true},
        {"deactivated and at once activated", [](Owner& o, GameObject&) {
             // The routine ends at the deactivation itself, so being active again before the next
             // tick does not bring it back.
             o.gameObject().SetActive(false);
             o.gameObject().SetActive(true);
         }, false, true},
        // Disabling alone keeps them, as a disabled component's timed calls keep running.
        {"component disabled", [](Owner& o, GameObject&) { o.SetEnabled(false); }, true, true},
        {"disabled, then its object deactivated", [](Owner& o, GameObject&) {
             // Being disabled must not shield the routine: it still ends when its object becomes
             // inactive.
             o.SetEnabled(false);
             o.gameObject().SetActive(false);
         }, false, true},
        {"disabled, then its parent deactivated", [](Owner& o, GameObject& p) {
             o.SetEnabled(false);
             p.SetActive(false);
         }, false, true},
    };
    for (const Case& c : cases) {
        log.clear();
        GameObject* parent = runtime.GetScene().CreateObject("parent");
        // Some cases destroy the parent, after which the raw pointer must not be used; the Ref
        // then gives null.
        Ref<GameObject> parentRef(parent);
        Owner* owner = MakeOwner("owner", parent);
        owner->StartCoroutine(owner->WaitThenNote(0.15f, "resumed"));
        owner->Invoke("Call", 0.15f, Note("called"));
        c.act(*owner, *parent);
        // Two frames reach 0.2 s, past the 0.15 s both wait for, but not the end of the routine's
        // second wait.
        Frames(2);
        std::vector<std::string> expected;
        // The call goes first because timed calls run ahead of routines in a tick.
        if (c.callRuns) expected.push_back("called");
        if (c.resumes) expected.push_back("resumed");
        EXPECT_EQ(log, expected) << c.name;
        // The routine is gone for good: nothing more even if the object comes back.
        if (GameObject* alive = parentRef.Get()) alive->SetActive(true);
        Frames(3);
        // A surviving routine has now finished its second wait and added one "resumed again"; in
        // the other cases the log must not grow.
        EXPECT_EQ(log.size(), expected.size() + (c.resumes ? 1 : 0)) << c.name;
        EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u) << c.name;
        // The cases share the fixture's runtime, so each one removes its objects before the next
        // begins.
        Destroy(parentRef.Get());
        Frames(1);
    }
}

TEST_F(SchedulerTest, AnOwnerDestroyedOrDeactivatedByItsOwnRoutineEndsItAtTheNextWait) {
    const std::pair<const char*, std::function<void(GameObject&)>> cases[] = {
        {"destroyed", [](GameObject& o) { Destroy(&o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
    };
    for (const auto& [name, act] : cases) {
        log.clear();
        Owner* a = MakeOwner("a");
        GameObject* object = &a->gameObject();
        // Captured through a plain reference: clang 14 cannot capture a structured binding.
        const auto& action = act;
        // The action hits the owner while its routine is running, so the routine has to reach its
        // next co_await before it can end.
        a->StartCoroutine(a->WaitThenNote(0.05f, name, [&action, object] { action(*object); }));
        Frames(4);
        // Only the first note appears: the second wait is never resumed, although four frames are
        // well past its end.
        EXPECT_EQ(log, (std::vector<std::string>{name})) << name;
        EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u) << name;
    }
}
