#pragma once
// The music and effects switches of a settings panel, through the mixer's "musicVolume" and
// "soundEffectsVolume" (dB): a channel is off at -80 dB and on above it. The choice is kept in
// the flags MusicDisabled and SoundEffectsDisabled (1 off, 0 or absent on), and applied again
// whenever a panel with this controller starts.
//
// Beside the switches each channel has a level 0..1 under a key of its own ("music-volume",
// "sound-effects-volume", in percent, 100 when absent): a channel that is on plays at its
// level's decibels (0 dB at full, -40 dB at the bottom, never as low as off), one that is off
// stays at -80 dB whatever its level.
//
// Settings: the optional text widgets of the two switches, which then read e.g. "Music ON".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace hw {

class AudioMixer;

class SoundVolumeController : public Component {
public:
    static constexpr float OffDb = -80.0f;
    static constexpr float LowestOnDb = -40.0f;
    static constexpr const char* MusicVolumeKey = "music-volume";
    static constexpr const char* SoundEffectsVolumeKey = "sound-effects-volume";

    // A text given late (a panel built when first opened) is filled at the next update.
    void SetSoundEffectsText(Text* text) {
        _soundEffectsText.Reset(text);
        _shownLanguage = -1;
    }
    void SetMusicText(Text* text) {
        _musicText.Reset(text);
        _shownLanguage = -1;
    }

    void SetSoundEffectsVolume(float volume);
    void SetMusicVolume(float volume);
    void SoundEffectsButtonClicked();
    void MusicButtonClicked();

    // The levels of the sliders, 0..1: stored, and heard at once on a channel that is on.
    void SetMusicLevel(float level);
    void SetSoundEffectsLevel(float level);
    static float MusicLevel();
    static float SoundEffectsLevel();

    // The mixer values the saved settings give, set without any panel (the start of the game,
    // a reset).
    static void ApplySaved();
    // Decibels of a level 0..1 on a channel that is on.
    static float LevelDb(float level);
    // A mixer value above -80 dB is on.
    static bool IsOn(float dB) { return dB > OffDb; }

protected:
    void Start() override;
    void Update() override;

private:
    static AudioMixer& Mixer();
    static float Read(const char* parameter);
    void ShowState(Text* text, const char* term, float volume);

    Ref<Text> _soundEffectsText;
    Ref<Text> _musicText;
    int _shownLanguage = -1;
};

}  // namespace hw
