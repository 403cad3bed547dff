#pragma once
// The scene transition: fade to black over the fade time, show the loading screen while the
// scene loads, fade the new scene in.
//
// One instance serves the whole run and survives scene loads (Instance() creates it on first
// use). A caller sets the fade time and the loading-text flag, then asks for a scene by name;
// both settings stay until the next caller changes them. A load asked for while another one is
// still in progress is ignored, so two quick button presses load only the first scene. Fades
// count real time, so a paused game still changes scenes.
//
// A load, step by step:
//   FadingOut  the old scene goes to black over the fade time; the black takes every tap.
//   Loading    the new scene is built behind the loading screen, which shows for at least
//              MinLoadingTime: "Loading" and a row of dots stepping 1, 2, 3, 0 every 0.3 s.
//              With the loading text off (a door) the black lasts only until the new scene
//              is there. The new scene holds still meanwhile (the game is paused), so
//              nothing happens to the hero unseen.
//   FadingIn   the game runs again and the black fades out over the fade time; taps reach
//              the new scene already.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class Text;
class UiImage;

class SceneFader : public Component {
public:
    // Above every other canvas.
    static constexpr int FadeSortOrder = 1000;
    static constexpr float MinLoadingTime = 1.0f;
    static constexpr float DotStepTime = 0.3f;
    // The loading text fades in and out over this much of the loading time.
    static constexpr float LoadingTextFade = 0.2f;

    enum class Phase { Idle, FadingOut, Loading, FadingIn };

    // The fader of the current runtime; created (as "SceneFader", surviving loads) when missing.
    static SceneFader& Instance();

    void SetFadeTime(float seconds) { _fadeTime = seconds; }
    float FadeTime() const { return _fadeTime; }
    void SetShowLoadingText(bool show) { _showLoadingText = show; }
    bool ShowLoadingText() const { return _showLoadingText; }

    // Starts the transition; false when one is already in progress or the scene is unknown.
    bool LoadScene(const std::string& sceneName);
    // Fades the current scene in from black (the first scene of the run).
    void FadeIn();
    // A load is under way (fading out or loading); the fade-in after it no longer counts, so a
    // new scene may be asked for as soon as the last one shows.
    bool InProgress() const { return _phase == Phase::FadingOut || _phase == Phase::Loading; }
    Phase CurrentPhase() const { return _phase; }
    // 0 clear .. 1 black, for the screen overlay.
    float Opacity() const { return _opacity; }
    const std::string& RequestedScene() const { return _scene; }
    // What the loading screen says now ("" while it shows none).
    std::string LoadingText() const;

    // "Loading", a line break and `dots` dots.
    static std::string LoadingLine(int dots);
    // How many dots show `seconds` into the loading screen: 1, 2, 3, 0, 1, ...
    static int DotsAt(float seconds);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float Progress(float dt);
    void BeginLoading();
    void ShowCurtain();

    float _fadeTime = 0.2f;
    bool _showLoadingText = true;
    Phase _phase = Phase::Idle;
    float _elapsed = 0;
    float _opacity = 0;
    float _textAlpha = 0;
    std::string _scene;
    Ref<UiImage> _curtain;
    Ref<Text> _loadingText;
    static Ref<SceneFader> s_instance;
};

}  // namespace hw
