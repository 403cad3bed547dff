/*
 * Reads the current runtime's clock for game code and fills in the wait of a suspending routine.
 * The awaiters only record what is waited for; the scheduler later compares that record with the
 * same clock.
 */
#include "engine/core/Time.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

namespace hw {

namespace {
Clock& C() { return Runtime::Current().GetClock(); }

// Both counters are stored with each wait, so that it can't end in the frame or fixed step that
// issued it.
void Issue(Routine::Handle h, WaitInstruction::Kind kind, double until) {
    Clock& c = C();
    h.promise().wait = {kind, until, c.frameCount, c.fixedStepCount};
}
}  // namespace

namespace Time {
float DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float UnscaledDeltaTime() { return C().unscaledDeltaTime; }
float FixedDeltaTime() { return C().fixedDeltaTime; }
float TimeScale() { return C().timeScale; }
void SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
double Now() { return C().inFixedStep ? C().fixedTime : C().time; }
double UnscaledNow() { return C().unscaledTime; }
uint64_t FrameCount() { return C().frameCount; }
}  // namespace Time

void NextFrame::await_suspend(Routine::Handle h) const noexcept { Issue(h, WaitInstruction::Kind::Frame, 0); }
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    // An absolute end in scaled time: 2 seconds asked for at 12.5 end at 14.5, and later with
    // slowed time.
    Issue(h, WaitInstruction::Kind::Seconds, C().time + seconds);
}
void WaitRealSeconds::await_suspend(Routine::Handle h) const noexcept {
    Issue(h, WaitInstruction::Kind::RealSeconds, C().unscaledTime + seconds);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const noexcept { Issue(h, WaitInstruction::Kind::FixedStep, 0); }

}  // namespace hw
