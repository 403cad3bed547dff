#pragma once
// Timed routines: C++20 coroutines that a component starts and the runtime resumes.
//
//   Routine Play() {
//       co_await WaitSeconds(1.0f);   // scaled time: waits while the time scale is 0
//       co_await NextFrame();         // the next frame, after the frame updates
//       co_await WaitRealSeconds(2);  // unscaled time
//       co_await WaitFixedStep();     // right after the next physics step
//       co_await OtherRoutine();      // runs a nested routine to its end
//   }
//   StartCoroutine(Play());
//
// A routine runs synchronously up to its first wait when it is started. It ends with its
// owner: when the owning component is destroyed or its object deactivated.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace hw {

struct WaitInstruction {
    enum class Kind { Frame, Seconds, RealSeconds, FixedStep };
    Kind kind = Kind::Frame;
    double until = 0;          // clock value for Seconds / RealSeconds
    uint64_t issuedFrame = 0;  // never resumes in the frame that issued the wait
    uint64_t issuedFixedStep = 0;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitInstruction wait;
        // Links of a nested await; the awaiting frame owns the nested one (see await_suspend).
        Handle child;   // the nested routine this one awaits
        Handle parent;  // the routine that awaits this one
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                if (h.promise().parent) return h.promise().parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Awaiting a routine runs it as a nested routine of the awaiting one. The temporary
    // Routine lives in the awaiting frame until the nested one ends, so destroying the
    // outer frame destroys the nested one too.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        awaiting.promise().child = _handle;
        _handle.promise().parent = awaiting;
        return _handle;
    }
    void await_resume() noexcept {
        if (_handle && _handle.promise().parent) _handle.promise().parent.promise().child = {};
        Reset();
    }

    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle h) : _handle(h) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// The awaitables. They read the clocks of the current runtime.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace hw
