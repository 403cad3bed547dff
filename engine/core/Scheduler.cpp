/*
 * Keeps timed calls and coroutines in two lists and runs those that are due by a shared clock.
 * Cancelling and stopping only set flags, so they work while a list is being walked; Sweep, which
 * ends both passes, frees what is flagged, finished or without an owner. The passes gather ids
 * first and look each one up again before running it, because the code they run may grow the lists
 * and move their entries.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace hw {

Scheduler::~Scheduler() {
    for (auto& r : _routines)
        if (r.root) r.root.destroy();
}

void Scheduler::Invoke(Component& owner, std::string name, float delay, float interval, std::function<void()> call) {
    // A negative delay counts as none. Ids come from one rising counter shared with the routines,
    // and they later break ties between calls due at the same time.
    _calls.push_back({_nextId++, Ref<Component>(&owner), &owner, std::move(name), _clock.time + std::max(0.0f, delay),
                      interval, std::move(call)});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : _calls)
        if (c.ownerKey == &owner && c.name == name) c.cancelled = true;
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& c : _calls)
        if (c.ownerKey == &owner) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == &owner && c.name == name && c.owner;
    });
}

RoutineId Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    // Ids count from 1, so 0 can stand for no routine.
    if (!h) return 0;
    RoutineId id = _nextId++;
    _routines.push_back({id, Ref<Component>(&owner), &owner, h});
    // Runs synchronously up to its first wait.
    Resume(_routines.back());
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& r : _routines)
        if (r.id == id) r.stopped = true;
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : _routines)
        if (r.ownerKey == &owner) r.stopped = true;
}

size_t Scheduler::RunningRoutines() const {
    return static_cast<size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const Running& r) { return !r.stopped && r.owner; }));
}

Routine::Handle Scheduler::Leaf(Routine::Handle root) {
    // The wait to test and the frame to resume belong to the innermost child, not to the root.
    Routine::Handle h = root;
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool Scheduler::IsDue(const WaitInstruction& w) const {
    switch (w.kind) {
        // These waits need a later frame than the one they were issued in: 0 seconds asked for in
        // frame 10 are over in frame 11 at the earliest, so a routine can't spin within one frame.
        case WaitInstruction::Kind::Frame: return _clock.frameCount > w.issuedFrame;
        case WaitInstruction::Kind::Seconds: return _clock.frameCount > w.issuedFrame && _clock.time >= w.until;
        case WaitInstruction::Kind::RealSeconds:
            return _clock.frameCount > w.issuedFrame && _clock.unscaledTime >= w.until;
        case WaitInstruction::Kind::FixedStep: return false;  // only RunFixedStepWaiters resumes these
    }
    return false;
}

void Scheduler::Resume(Running& r) {
    // Resuming may start routines (reallocating _routines): work on copies of the fields.
    Routine::Handle root = r.root;
    RoutineId id = r.id;
    // Sweep leaves an entry with this flag alone, so the coroutine isn't destroyed while it runs
    // and the lookup below finds its entry again.
    r.resuming = true;
    Leaf(root).resume();
    auto it = std::find_if(_routines.begin(), _routines.end(), [&](const Running& x) { return x.id == id; });
    it->resuming = false;
}

void Scheduler::Sweep() {
    for (auto& r : _routines) {
        if (r.resuming) continue;
        if (!r.owner) r.stopped = true;
        if (r.root && (r.stopped || r.root.done())) {
            r.root.destroy();
            // Clearing the handle keeps the coroutine from being destroyed twice and lets the
            // erase below drop the entry.
            r.root = {};
            r.stopped = true;
        }
    }
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(),
                                   [](const Running& r) { return r.stopped && !r.resuming && !r.root; }),
                    _routines.end());
    _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const Call& c) { return c.cancelled || !c.owner; }),
                 _calls.end());
}

void Scheduler::RunDue() {
    // Timed calls, earliest first; a call may cancel or add others.
    std::vector<std::pair<double, uint64_t>> due;
    for (auto& c : _calls)
        if (!c.cancelled && c.owner && c.due <= _clock.time) due.emplace_back(c.due, c.id);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const uint64_t id = entry.second;
        auto it = std::find_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.id == id; });
        if (it == _calls.end() || it->cancelled || !it->owner) continue;
        // Copied out, since the call may add others and so move the entry while it runs.
        std::function<void()> fn = it->fn;
        // Settled before the call runs: at time 2.1, a call due at 1.0 and repeating every 0.5
        // runs once and moves to 1.5, still due next frame. A single call already counts as
        // cancelled while it runs.
        if (it->interval > 0)
            it->due += it->interval;  // a call that fell behind catches up one per frame
        else
            it->cancelled = true;
        fn();
    }

    std::vector<RoutineId> ready;
    for (auto& r : _routines)
        if (!r.stopped && r.owner && r.root && !r.root.done() && IsDue(Leaf(r.root).promise().wait))
            ready.push_back(r.id);
    for (RoutineId id : ready) {
        auto it = std::find_if(_routines.begin(), _routines.end(), [&](const Running& r) { return r.id == id; });
        if (it == _routines.end() || it->stopped || !it->owner) continue;
        Resume(*it);
    }
    Sweep();
}

void Scheduler::RunFixedStepWaiters() {
    std::vector<RoutineId> ready;
    for (auto& r : _routines) {
        if (r.stopped || !r.owner || !r.root || r.root.done()) continue;
        const WaitInstruction& w = Leaf(r.root).promise().wait;
        // A wait issued at step count 7 is over once the count reaches 8, so a routine that waits
        // again here isn't resumed twice for one step.
        if (w.kind == WaitInstruction::Kind::FixedStep && _clock.fixedStepCount > w.issuedFixedStep)
            ready.push_back(r.id);
    }
    for (RoutineId id : ready) {
        auto it = std::find_if(_routines.begin(), _routines.end(), [&](const Running& r) { return r.id == id; });
        if (it == _routines.end() || it->stopped || !it->owner) continue;
        Resume(*it);
    }
    Sweep();
}

}  // namespace hw
