/*
 * Builds the settings block and keeps its labels in step with the settings behind them. The music
 * and effects controls act on the SoundVolumeController, which is also handed their labels; the
 * language, window and calm buttons act through the controller here. Show() writes those three
 * labels and records the state they were written for, and Update() compares that record with the
 * live state, so a change made outside the panel shows as well.
 */
#include "game/scenes/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/platform/EffectsSetting.h"
#include "game/platform/LocalizedText.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundVolumeController.h"
#include "game/scenes/GameSettings.h"
#include "game/scenes/MenuStyle.h"

namespace hw {

void SettingsPanelController::SetSliders(Slider* music, Slider* soundEffects) {
    _musicSlider.Reset(music);
    _soundEffectsSlider.Reset(soundEffects);
}

void SettingsPanelController::Start() {
    // The sliders take the current levels without notifying, or merely starting the panel would
    // send the levels back through the listeners added in BuildSettings().
    if (Slider* slider = _musicSlider.Get()) slider->SetValueWithoutNotify(SoundVolumeController::MusicLevel());
    if (Slider* slider = _soundEffectsSlider.Get())
        slider->SetValueWithoutNotify(SoundVolumeController::SoundEffectsLevel());
    Show();
}

void SettingsPanelController::Update() {
    // The two switches are kept as 0 or 1 rather than as bools so that the initial -1 can stand
    // for nothing shown yet.
    if (_shownLanguage != Localizer::Generation() || _shownFullscreen != (GameSettings::Fullscreen() ? 1 : 0) ||
        _shownCalm != (EffectsSetting::Calm() ? 1 : 0))
        Show();
}

void SettingsPanelController::Show() {
    // The record is renewed on each call; left stale, it would make Update() rewrite the texts
    // every frame.
    _shownLanguage = Localizer::Generation();
    _shownFullscreen = GameSettings::Fullscreen() ? 1 : 0;
    _shownCalm = EffectsSetting::Calm() ? 1 : 0;
    if (Text* text = _languageText.Get())
        text->SetText(Localizer::Get("Language") + ": " + Localizer::Get(GameSettings::LanguageChoiceTerm()));
    if (Text* text = _fullscreenText.Get())
        text->SetText(Localizer::Get("Fullscreen") + " " +
                      ToUpperText(Localizer::Get(_shownFullscreen ? "OnEnabled" : "OffDisabled")));
    if (Text* text = _calmText.Get())
        text->SetText(Localizer::Get("CalmEffects") + " " + ToUpperText(Localizer::Get(_shownCalm ? "OnEnabled" : "OffDisabled")));
}

void SettingsPanelController::LanguageButtonClicked() {
    GameSettings::NextLanguage();
    // The label names the language choice, while Update() watches only Localizer::Generation().
    // Calling Show() here means the label does not depend on the click having changed the
    // generation.
    Show();
}

void SettingsPanelController::CalmEffectsButtonClicked() {
    EffectsSetting::SetCalm(!EffectsSetting::Calm());
    Show();
}

void SettingsPanelController::FullscreenButtonClicked() {
    GameSettings::SetFullscreen(!GameSettings::Fullscreen());
    Show();
}

GameObject* BuildSettings(GameObject* parent, Vec2 anchor, Vec2 size, SoundVolumeController& volume) {
    GameObject* block = UI::CreateWidget("Settings", parent);
    RectTransform::Of(*block).SetAnchor(anchor, size);
    auto* controller = block->AddComponent<SettingsPanelController>();
    // The callbacks hold Refs and test them before use, so a press or a slider move after the
    // target has gone does nothing.
    Ref<SoundVolumeController> sound(&volume);
    Ref<SettingsPanelController> self(controller);
    // Relies on the child "Label" that MenuStyle::Button gives each button; the result of Find is
    // used directly, so the name must stay the same in both places.
    auto label = [](GameObject* button) { return button->transform().Find("Label")->gameObject().GetComponent<Text>(); };

    const Vec2 switchSize{560, 110};
    // The buttons here get an empty term because their text depends on a setting; the label is
    // passed on to the controller that owns that setting.
    GameObject* music = MenuStyle::Button(block, "MusicButton", "", {0.24f, 0.83f}, [sound] {
        if (sound) sound->MusicButtonClicked();
    }, MenuStyle::ButtonKind::Secondary, switchSize);
    volume.SetMusicText(label(music));
    GameObject* effects = MenuStyle::Button(block, "SoundEffectsButton", "", {0.24f, 0.5f}, [sound] {
        if (sound) sound->SoundEffectsButtonClicked();
    }, MenuStyle::ButtonKind::Secondary, switchSize);
    volume.SetSoundEffectsText(label(effects));

    Slider* musicLevel = MenuStyle::LevelSlider(block, "MusicVolumeSlider", {0.7f, 0.83f}, 620);
    musicLevel->AddListener([sound](float level) {
        if (sound) sound->SetMusicLevel(level);
    });
    Slider* effectsLevel = MenuStyle::LevelSlider(block, "SoundEffectsVolumeSlider", {0.7f, 0.5f}, 620);
    effectsLevel->AddListener([sound](float level) {
        if (sound) sound->SetSoundEffectsLevel(level);
    });
    controller->SetSliders(musicLevel, effectsLevel);

    // Language, window and calm effects share the last row.
    const Vec2 thirdSize{470, 110};
    // The anchors in this row lie 0.33 of the block's width apart, so buttons 470 wide stay clear
    // of each other only in a block wider than about 1424 units.
    GameObject* language = MenuStyle::Button(block, "LanguageButton", "", {0.17f, 0.17f}, [self] {
        if (self) self->LanguageButtonClicked();
    }, MenuStyle::ButtonKind::Secondary, thirdSize);
    controller->SetLanguageText(label(language));
    GameObject* fullscreen = MenuStyle::Button(block, "FullscreenButton", "", {0.5f, 0.17f}, [self] {
        if (self) self->FullscreenButtonClicked();
    }, MenuStyle::ButtonKind::Secondary, thirdSize);
    controller->SetFullscreenText(label(fullscreen));
    GameObject* calm = MenuStyle::Button(block, "CalmEffectsButton", "", {0.83f, 0.17f}, [self] {
        if (self) self->CalmEffectsButtonClicked();
    }, MenuStyle::ButtonKind::Secondary, thirdSize);
    controller->SetCalmEffectsText(label(calm));
    return block;
}

}  // namespace hw
