#pragma once
// The clocks of the running game. Read them anywhere; the runtime advances them.
//
// Scaled time stops at time scale 0 (no fixed steps, scaled timers wait); unscaled ("real")
// time always runs. In headless runs both advance by the fixed frame time and never read
// the wall clock.

#include <cstdint>

namespace hw {

struct Clock {
    double time = 0;          // scaled seconds since the run started
    double unscaledTime = 0;  // real seconds since the run started
    double fixedTime = 0;     // scaled seconds covered by fixed steps
    float deltaTime = 0;      // scaled length of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps the fixed-step catch-up of one long frame
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
    double accumulator = 0;
};

namespace Time {
// Frame time; inside FixedUpdate it is the fixed step length.
float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
double Now();            // scaled
double UnscaledNow();    // real
uint64_t FrameCount();
}  // namespace Time

}  // namespace hw
