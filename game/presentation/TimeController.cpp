#include "game/presentation/TimeController.h"

#include "engine/input/Input.h"
#include "game/platform/GamePause.h"

namespace hw {

void TimeController::Update() {
    GamePause& pause = GamePause::Instance();
    // The two steps are summed first, so A with S held leaves the scale exactly as it was.
    float step = 0;
    if (Input::GetKey("A")) step -= difference;
    if (Input::GetKey("S")) step += difference;
    float scale = pause.RunningScale() + step;
    if (Input::GetKey("D")) scale = 1.0f;
    if (scale != pause.RunningScale()) pause.SetRunningScale(scale);
}

}  // namespace hw
