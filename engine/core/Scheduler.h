#pragma once
// Timed calls and timed routines of components.
//
// What a timed call or a routine may do from inside, and what follows:
// - cancel calls: a cancelled call due later in the same frame does not run;
// - add calls: they run at their own time, at the earliest in the next frame (a call that
//   adds itself again with no delay runs once a frame, not forever);
// - stop routines: a stopped routine due later in the same frame does not resume; one that
//   stops itself runs on to its next wait and ends there;
// - start routines: a new routine runs at once up to its first wait.
// A routine ends when its owner is destroyed or its object goes inactive, whether or not the
// component is enabled. A timed call keeps running while its owner is disabled or inactive
// and ends when the owner is destroyed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace hw {

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Component& owner, std::string name, float delay, float interval, std::function<void()> call);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    size_t RunningRoutines() const;

    // Timed calls whose time has come, then routines whose wait is over.
    void RunDue();
    // Routines waiting for the physics step that just ran.
    void RunFixedStepWaiters();

private:
    struct Call {
        uint64_t id;
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        float interval;  // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Running {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle root;
        bool stopped = false;
        bool resuming = false;
    };
    bool IsDue(const WaitInstruction& wait) const;
    void Resume(Running& r);
    void Sweep();
    static Routine::Handle Leaf(Routine::Handle root);

    const Clock& _clock;
    std::vector<Call> _calls;
    std::vector<Running> _routines;
    uint64_t _nextId = 1;
};

}  // namespace hw
