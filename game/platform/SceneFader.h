#pragma once
// The scene transition: fade to black over the fade time, load the scene, fade the new scene in.
//
// One instance serves the whole run and survives scene loads (Instance() creates it on first
// use). A caller sets the fade time and the loading-text flag, then asks for a scene by name;
// both settings stay until the next caller changes them. A load asked for while another one is
// still in progress is ignored, so two quick button presses load only the first scene. Fades
// count real time, so a paused game still changes scenes.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class UiImage;

class SceneFader : public Component {
public:
    // Above every other canvas.
    static constexpr int FadeSortOrder = 1000;

    enum class Phase { Idle, FadingOut, FadingIn };

    // The fader of the current runtime; created (as "SceneFader", surviving loads) when missing.
    static SceneFader& Instance();

    void SetFadeTime(float seconds) { _fadeTime = seconds; }
    float FadeTime() const { return _fadeTime; }
    void SetShowLoadingText(bool show) { _showLoadingText = show; }
    bool ShowLoadingText() const { return _showLoadingText; }

    // Starts the transition; false when one is already in progress or the scene is unknown.
    bool LoadScene(const std::string& sceneName);
    bool InProgress() const { return _phase != Phase::Idle; }
    Phase CurrentPhase() const { return _phase; }
    // 0 clear .. 1 black, for the screen overlay.
    float Opacity() const { return _opacity; }
    const std::string& RequestedScene() const { return _scene; }

protected:
    void Update() override;

private:
    float Progress(float dt);
    void ShowCurtain();

    float _fadeTime = 0.2f;
    bool _showLoadingText = true;
    Phase _phase = Phase::Idle;
    float _elapsed = 0;
    float _opacity = 0;
    std::string _scene;
    Ref<UiImage> _curtain;
    static Ref<SceneFader> s_instance;
};

}  // namespace hw
