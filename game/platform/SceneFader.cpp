#include "game/platform/SceneFader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"

namespace hw {

Ref<SceneFader> SceneFader::s_instance;

SceneFader& SceneFader::Instance() {
    if (SceneFader* fader = s_instance.Get()) return *fader;
    // Its own canvas over everything else: the black that the screen fades through.
    Canvas* canvas = UI::CreateCanvas("SceneFader", FadeSortOrder);
    GameObject* object = &canvas->gameObject();
    object->SetSurvivesLoad(true);
    GameObject* curtain = UI::CreateWidget("FadeImage", object);
    RectTransform::Of(*curtain).Stretch();
    auto* image = curtain->AddComponent<UiImage>();
    image->Color = Color(0, 0, 0, 0);
    curtain->SetActive(false);
    SceneFader* fader = object->AddComponent<SceneFader>();
    fader->_curtain.Reset(image);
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

void SceneFader::ShowCurtain() {
    UiImage* image = _curtain.Get();
    if (!image) return;
    image->Color.a = _opacity;
    // While it shows it also takes the taps, so nothing is pressed twice during a change.
    image->gameObject().SetActive(_opacity > 0);
}

void SceneFader::Update() {
    float dt = Time::UnscaledDeltaTime();
    switch (_phase) {
        case Phase::Idle:
            break;
        case Phase::FadingOut:
            _opacity = Progress(dt);
            if (_opacity >= 1) {
                Runtime::Current().LoadScene(_scene);
                _phase = Phase::FadingIn;
                _elapsed = 0;
            }
            break;
        case Phase::FadingIn:
            _opacity = 1 - Progress(dt);
            if (_opacity <= 0) {
                _opacity = 0;
                _phase = Phase::Idle;
            }
            break;
    }
    ShowCurtain();
}

}  // namespace hw
