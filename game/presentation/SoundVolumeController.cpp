/*
 * Joins three places that hold a channel's volume: the disabled flag in GameData, the level in
 * percent in PrefStore, and the decibels in the mixer. The saved flag and level are turned into
 * decibels at start, and afterwards the mixer value decides whether a channel counts as on. The
 * buttons flip flag and mixer together; the sliders store the level and touch the mixer only for a
 * channel that is on. Each change made through the setters also rewrites the channel's switch
 * text.
 */
#include "game/presentation/SoundVolumeController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/platform/LocalizedText.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"
#include "game/state/GameData.h"

namespace hw {

namespace {
constexpr const char* c_MusicParameter = "musicVolume";
constexpr const char* c_SoundEffectsParameter = "soundEffectsVolume";

// A stored value outside the range is pulled into it: 35 gives 0.35, 250 gives 1.0.
float StoredLevel(const char* key) {
    return std::clamp(PrefStore::Instance().GetInt(key, 100), 0, 100) / 100.0f;
}

// A drag reports every frame; the store hears only a change of a whole percent.
void StoreLevel(const char* key, float level) {
    // NaN is caught first, since clamp would let it through and rounding it to an integer has no
    // defined result. A level of 0.354 is stored as 35.
    const float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    const int percent = static_cast<int>(std::lround(clamped * 100));
    PrefStore& store = PrefStore::Instance();
    if (!store.HasKey(key) || store.GetInt(key, -1) != percent) store.SetInt(key, percent);
}

// The flag wins over the level, so a disabled channel is off even at 100 percent.
float SavedVolume(DataKey disabled, const char* levelKey) {
    return GameData::GetData(disabled) == 1 ? SoundVolumeController::OffDb
                                            : SoundVolumeController::LevelDb(StoredLevel(levelKey));
}
}  // namespace

AudioMixer& SoundVolumeController::Mixer() { return Runtime::Current().Service<AudioSystem>().Mixer(); }

float SoundVolumeController::Read(const char* parameter) {
    // Starts at off, so a parameter for which the mixer writes no value reads as off.
    float dB = OffDb;
    Mixer().GetFloat(parameter, dB);
    return dB;
}

// Linear in decibels: 1 gives 0 dB, 0.75 gives -10, 0.5 gives -20 and 0 gives -40. Even the lowest
// level stays above OffDb, which lets IsOn tell a quiet channel from a disabled one.
float SoundVolumeController::LevelDb(float level) {
    const float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    return LowestOnDb * (1.0f - clamped);
}

float SoundVolumeController::MusicLevel() { return StoredLevel(MusicVolumeKey); }
float SoundVolumeController::SoundEffectsLevel() { return StoredLevel(SoundEffectsVolumeKey); }

void SoundVolumeController::ApplySaved() {
    Mixer().SetFloat(c_SoundEffectsParameter, SavedVolume(DataKey::SoundEffectsDisabled, SoundEffectsVolumeKey));
    Mixer().SetFloat(c_MusicParameter, SavedVolume(DataKey::MusicDisabled, MusicVolumeKey));
}

// Uses the setters rather than ApplySaved, so the switch texts are filled along with the mixer.
void SoundVolumeController::Start() {
    SetSoundEffectsVolume(SavedVolume(DataKey::SoundEffectsDisabled, SoundEffectsVolumeKey));
    SetMusicVolume(SavedVolume(DataKey::MusicDisabled, MusicVolumeKey));
}

// The switch texts follow a change of language.
void SoundVolumeController::Update() {
    if (_shownLanguage == Localizer::Generation()) return;
    ShowState(_soundEffectsText.Get(), "SoundEffects", Read(c_SoundEffectsParameter));
    ShowState(_musicText.Get(), "Music", Read(c_MusicParameter));
}

void SoundVolumeController::ShowState(Text* text, const char* term, float volume) {
    // Noted even when there is no text, otherwise a panel without labels would come back here from
    // Update every frame.
    _shownLanguage = Localizer::Generation();
    if (!text) return;
    text->SetText(Localizer::Get(term) + " " + ToUpperText(Localizer::Get(IsOn(volume) ? "OnEnabled" : "OffDisabled")));
}

void SoundVolumeController::SetSoundEffectsVolume(float volume) {
    Mixer().SetFloat(c_SoundEffectsParameter, volume);
    ShowState(_soundEffectsText.Get(), "SoundEffects", volume);
}

void SoundVolumeController::SetMusicVolume(float volume) {
    Mixer().SetFloat(c_MusicParameter, volume);
    ShowState(_musicText.Get(), "Music", volume);
}

// The mixer value, not the saved flag, decides which way the switch goes. Switching off leaves the
// stored level alone, so switching on again brings it back: 50 percent returns at -20 dB.
void SoundVolumeController::SoundEffectsButtonClicked() {
    if (IsOn(Read(c_SoundEffectsParameter))) {
        GameData::SetData(DataKey::SoundEffectsDisabled, 1);
        SetSoundEffectsVolume(OffDb);
    } else {
        GameData::SetData(DataKey::SoundEffectsDisabled, 0);
        SetSoundEffectsVolume(LevelDb(SoundEffectsLevel()));
    }
}

void SoundVolumeController::MusicButtonClicked() {
    if (IsOn(Read(c_MusicParameter))) {
        GameData::SetData(DataKey::MusicDisabled, 1);
        SetMusicVolume(OffDb);
    } else {
        GameData::SetData(DataKey::MusicDisabled, 0);
        SetMusicVolume(LevelDb(MusicLevel()));
    }
}

void SoundVolumeController::SetMusicLevel(float level) {
    StoreLevel(MusicVolumeKey, level);
    // Reads the level back from the store, so what is heard is the rounded percent: 0.354 becomes
    // 35 percent and plays at -26 dB. On a channel that is off the level waits for the switch.
    if (IsOn(Read(c_MusicParameter))) SetMusicVolume(LevelDb(MusicLevel()));
}

void SoundVolumeController::SetSoundEffectsLevel(float level) {
    StoreLevel(SoundEffectsVolumeKey, level);
    if (IsOn(Read(c_SoundEffectsParameter))) SetSoundEffectsVolume(LevelDb(SoundEffectsLevel()));
}

}  // namespace hw
