/*
 * Derives the engine's time scale from a list of holder references. Hold, Release, SetRunningScale
 * and Update change the list or the running scale, then Apply computes the result afresh.
 * References whose holder is gone read as null and do not count as pausing.
 */
#include "game/platform/GamePause.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {

namespace {
Ref<GamePause> s_instance;
}

GamePause& GamePause::Instance() {
    if (GamePause* pause = s_instance.Get()) return *pause;
    GameObject* object = Runtime::Current().GetScene().CreateObject("GamePause");
    object->SetSurvivesLoad(true);
    GamePause* pause = object->AddComponent<GamePause>();
    s_instance.Reset(pause);
    return *pause;
}

GamePause* GamePause::Existing() { return s_instance.Get(); }

void GamePause::Hold(Component& holder) {
    // A holder is listed once, so a single Release undoes repeated Holds.
    if (!IsHeldBy(holder)) _holders.emplace_back(&holder);
    Apply();
}

void GamePause::Release(Component& holder) {
    Forget(&holder);
    Apply();
}

bool GamePause::IsHeldBy(const Component& holder) const {
    return std::any_of(_holders.begin(), _holders.end(), [&](const Ref<Component>& h) { return h.Get() == &holder; });
}

bool GamePause::Paused() const {
    return std::any_of(_holders.begin(), _holders.end(), [](const Ref<Component>& h) { return h.Get() != nullptr; });
}

void GamePause::SetRunningScale(float scale) {
    // Negative scales become 0. While held, the new scale is only stored and takes effect after
    // the last release.
    _runningScale = std::max(0.0f, scale);
    Apply();
}

void GamePause::Update() {
    // A holder whose scene went away lets go.
    if (std::any_of(_holders.begin(), _holders.end(), [](const Ref<Component>& h) { return !h; })) {
        Forget(nullptr);
        Apply();
    }
}

void GamePause::Forget(const Component* holder) {
    // Dead references go whatever the argument; null removes just those.
    std::erase_if(_holders, [holder](const Ref<Component>& h) { return !h || h.Get() == holder; });
}

void GamePause::Apply() { Time::SetTimeScale(Paused() ? 0.0f : _runningScale); }

}  // namespace hw
