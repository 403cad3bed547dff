#include "game/platform/SceneFader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {

Ref<SceneFader> SceneFader::s_instance;

SceneFader& SceneFader::Instance() {
    if (SceneFader* fader = s_instance.Get()) return *fader;
    GameObject* object = ActiveScene().CreateObject("SceneFader");
    object->SetSurvivesLoad(true);
    SceneFader* fader = object->AddComponent<SceneFader>();
    s_instance.Reset(fader);
    return *fader;
}

bool SceneFader::LoadScene(const std::string& sceneName) {
    if (InProgress()) {
        Log::Info("SceneFader: ignoring '" + sceneName + "' while '" + _scene + "' loads");
        return false;
    }
    if (!Runtime::Current().HasScene(sceneName)) {
        Log::Error("SceneFader: no scene named '" + sceneName + "'");
        return false;
    }
    _scene = sceneName;
    _phase = Phase::FadingOut;
    _elapsed = 0;
    // A zero fade still waits for this frame to end before loading.
    if (_fadeTime <= 0) {
        _opacity = 1;
        Runtime::Current().LoadScene(_scene);
        _phase = Phase::FadingIn;
    }
    return true;
}

float SceneFader::Progress(float dt) {
    _elapsed += dt;
    return _fadeTime > 0 ? std::min(1.0f, _elapsed / _fadeTime) : 1.0f;
}

void SceneFader::Update() {
    float dt = Time::UnscaledDeltaTime();
    switch (_phase) {
        case Phase::Idle:
            return;
        case Phase::FadingOut: {
            _opacity = Progress(dt);
            if (_opacity >= 1) {
                Runtime::Current().LoadScene(_scene);
                _phase = Phase::FadingIn;
                _elapsed = 0;
            }
            return;
        }
        case Phase::FadingIn: {
            _opacity = 1 - Progress(dt);
            if (_opacity <= 0) {
                _opacity = 0;
                _phase = Phase::Idle;
            }
            return;
        }
    }
}

}  // namespace hw
