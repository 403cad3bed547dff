/*
 * Keeps one countdown of real seconds: Trigger raises it and takes the pause hold, and Update runs
 * it down and gives the hold back once it reaches zero.
 */
#include "game/presentation/HitPause.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/platform/GamePause.h"

namespace hw {

HitPause& HitPause::Instance() {
    GameObject& home = GamePause::Instance().gameObject();
    if (auto* existing = home.GetComponent<HitPause>()) return *existing;
    return *home.AddComponent<HitPause>();
}

void HitPause::Trigger(float seconds) {
    if (seconds <= 0) return;
    HitPause& pause = Instance();
    // With 0.05 s left, a trigger of 0.03 s leaves 0.05 and one of 0.08 s makes it 0.08.
    pause._left = std::max(pause._left, seconds);
    GamePause::Instance().Hold(pause);
}

// Runs on real time: the scaled clock is what it stops.
void HitPause::Update() {
    if (_left <= 0) return;
    _left -= Time::UnscaledDeltaTime();
    if (_left <= 0) {
        _left = 0;
        GamePause::Instance().Release(*this);
    }
}

}  // namespace hw
