#include "game/platform/SceneFader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/GamePause.h"
#include "game/platform/Localizer.h"

namespace hw {

Ref<SceneFader> SceneFader::s_instance;

SceneFader& SceneFader::Instance() {
    if (SceneFader* fader = s_instance.Get()) return *fader;
    // Its own canvas over everything else: the black that the screen fades through, and the
    // loading text on it.
    Canvas* canvas = UI::CreateCanvas("SceneFader", FadeSortOrder);
    GameObject* object = &canvas->gameObject();
    object->SetSurvivesLoad(true);
    GameObject* curtain = UI::CreateWidget("FadeImage", object);
    RectTransform::Of(*curtain).Stretch();
    auto* image = curtain->AddComponent<UiImage>();
    image->Color = Color(0, 0, 0, 0);
    Text* text = UI::CreateLabel("LoadingText", curtain, "", 64);
    text->Color = Color(0.85f, 0.88f, 0.92f, 0);
    curtain->SetActive(false);
    SceneFader* fader = object->AddComponent<SceneFader>();
    fader->_curtain.Reset(image);
    fader->_loadingText.Reset(text);
    s_instance.Reset(fader);
    return *fader;
}

std::string SceneFader::LoadingLine(int dots) { return Localizer::Get("Loading") + "\n" + std::string(dots, '.'); }

int SceneFader::DotsAt(float seconds) {
    // A hair of slack, so 0.3 s of frames that add up to 0.29999 still counts as a step.
    const int steps = static_cast<int>(std::floor(std::max(0.0f, seconds) / DotStepTime + 1e-4f));
    return (1 + steps) % 4;
}

std::string SceneFader::LoadingText() const {
    const Text* text = _loadingText.Get();
    return text && _phase == Phase::Loading && _showLoadingText ? text->GetText() : "";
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
    // Leaving during a fade-in starts from the black that is still there.
    _elapsed = _fadeTime * _opacity;
    if (_fadeTime <= 0) BeginLoading();
    ShowCurtain();
    return true;
}

void SceneFader::FadeIn() {
    if (_phase == Phase::FadingOut || _phase == Phase::Loading) return;
    _phase = Phase::FadingIn;
    _opacity = 1;
    _elapsed = 0;
    ShowCurtain();
}

float SceneFader::Progress(float dt) {
    _elapsed += dt;
    return _fadeTime > 0 ? std::min(1.0f, _elapsed / _fadeTime) : 1.0f;
}

void SceneFader::BeginLoading() {
    _opacity = 1;
    _phase = Phase::Loading;
    _elapsed = 0;
    Runtime::Current().LoadScene(_scene);
    GamePause::Instance().Hold(*this);
}

void SceneFader::ShowCurtain() {
    UiImage* image = _curtain.Get();
    if (!image) return;
    image->Color.a = _opacity;
    // While the old scene goes and the new one loads, the black takes the taps, so nothing is
    // pressed twice during a change; once the new scene shows, taps reach it.
    image->RaycastTarget = _phase == Phase::FadingOut || _phase == Phase::Loading;
    image->gameObject().SetActive(_opacity > 0);
    if (Text* text = _loadingText.Get()) {
        const bool shown = _phase == Phase::Loading && _showLoadingText;
        text->Color.a = shown ? _textAlpha : 0;
        if (shown) text->SetText(LoadingLine(DotsAt(_elapsed)));
    }
}

void SceneFader::Update() {
    float dt = Time::UnscaledDeltaTime();
    switch (_phase) {
        case Phase::Idle:
            break;
        case Phase::FadingOut:
            _opacity = Progress(dt);
            if (_opacity >= 1) BeginLoading();
            break;
        case Phase::Loading: {
            _elapsed += dt;
            // A loading screen stays long enough to be read; plain black (a door) only until
            // the new scene is there.
            const float left = (_showLoadingText ? MinLoadingTime : 0.0f) - _elapsed;
            _textAlpha = std::clamp(std::min(_elapsed, left) / LoadingTextFade, 0.0f, 1.0f);
            // The load itself ran at the end of the frame that asked for it.
            if (left <= 0 && Runtime::Current().ActiveSceneName() == _scene) {
                GamePause::Instance().Release(*this);
                _phase = Phase::FadingIn;
                _elapsed = 0;
            }
            break;
        }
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

void SceneFader::OnDestroy() {
    if (s_instance.Get() == this) s_instance.Reset(nullptr);
}

}  // namespace hw
