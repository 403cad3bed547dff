#pragma once
// The settings block shared by the main menu's additional menu and the pause menu: the music
// and effects switches ("MusicButton", "SoundEffectsButton") with their level sliders
// ("MusicVolumeSlider", "SoundEffectsVolumeSlider"), the language ("LanguageButton": system,
// English, Russian), the window ("FullscreenButton") and the calm effects ("CalmEffectsButton":
// no shake, no flashes).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hw {

class GameObject;
class SoundVolumeController;

class SettingsPanelController : public Component {
public:
    void SetLanguageText(Text* text) { _languageText.Reset(text); }
    void SetFullscreenText(Text* text) { _fullscreenText.Reset(text); }
    void SetCalmEffectsText(Text* text) { _calmText.Reset(text); }
    void SetSliders(Slider* music, Slider* soundEffects);

    void LanguageButtonClicked();
    void FullscreenButtonClicked();
    void CalmEffectsButtonClicked();

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    Ref<Text> _languageText;
    Ref<Text> _fullscreenText;
    Ref<Text> _calmText;
    Ref<Slider> _musicSlider;
    Ref<Slider> _soundEffectsSlider;
    int _shownLanguage = -1;
    int _shownFullscreen = -1;
    int _shownCalm = -1;
};

// Builds the block as the widget "Settings" of `size` at `anchor` under `parent`. Its sound
// switches work through `volume`, which should sit on an object that is active from the
// scene's start, so the saved flags apply even while the block is hidden.
GameObject* BuildSettings(GameObject* parent, Vec2 anchor, Vec2 size, SoundVolumeController& volume);

}  // namespace hw
