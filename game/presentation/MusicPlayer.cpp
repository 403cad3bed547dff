/*
 * Drives one audio source through a two-step sequence, a pre-theme once and then the matching
 * loop. Play loads and starts the pre-theme; Update polls the source each frame and calls PlayNext
 * when it is silent. No separate state records the step: the clip loaded in the source is the
 * state, compared by identity with the player's clips. The clips are fetched at the first lookup,
 * so the clip source has to be set before the first request.
 */
#include "game/presentation/MusicPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace hw {

Ref<MusicPlayer> MusicPlayer::musicPlayer;
MusicPlayer::ClipSource MusicPlayer::s_clipSource;

void MusicPlayer::SetClipSource(ClipSource source) { s_clipSource = std::move(source); }

MusicPlayer& MusicPlayer::Instance() {
    if (MusicPlayer* player = musicPlayer.Get()) return *player;
    GameObject* object = ActiveScene().CreateObject("MusicPlayer");
    MusicPlayer* player = object->AddComponent<MusicPlayer>();
    // Registered at once, so a caller in the middle of a scene build gets this one back.
    musicPlayer.Reset(player);
    object->SetSurvivesLoad(true);
    return *player;
}

void MusicPlayer::Awake() {
    if (MusicPlayer* registered = musicPlayer.Get(); registered && registered != this) {
        // The whole object of a second player goes, not just the component, and the registered
        // player stays as it is.
        Destroy(&gameObject());
        return;
    }
    musicPlayer.Reset(this);
    gameObject().SetSurvivesLoad(true);
}

// Makes the audio source ahead of the first request. Play fetches it through Source() as well, so
// a request that comes before Start works too.
void MusicPlayer::Start() { Source(); }

void MusicPlayer::FetchClips() {
    if (_clipsFetched) return;
    // Set before the clip source is checked, so the fetch is tried only once. A clip source set
    // after the first lookup is not picked up by this player.
    _clipsFetched = true;
    if (!s_clipSource) return;
    // Cheap: long clips are deferred and make their samples only when a device needs them.
    AudioClipPtr* clips[MusicClipCount] = {
        &_storehousePreTheme, &_storehouseTheme, &_hallPreTheme,  &_hallTheme,
        &_gardenPreTheme,     &_gardenTheme,     &_bossPreTheme,  &_bossTheme,
        &_basePreTheme,       &_baseTheme,       &_finalBossDungeonPreTheme, &_finalBossDungeonTheme,
        &_finalBossFightPreTheme, &_finalBossFightTheme};
    // The index is cast straight to MusicClip, so the table above must keep the order of that
    // enum: index 2 is HallPreTheme and fills _hallPreTheme. A new clip needs its place in the
    // enum, the table and MusicClipCount alike.
    for (int i = 0; i < MusicClipCount; ++i) *clips[i] = s_clipSource(static_cast<MusicClip>(i));
}

// Takes an audio source already on the object or adds one, and routes it to the music group the
// first time. Later calls return the remembered one.
AudioSource* MusicPlayer::Source() {
    if (!_audioSource) {
        AudioSource* source = GetComponent<AudioSource>();
        if (!source) source = gameObject().AddComponent<AudioSource>();
        source->Output = AudioGroup::Music;
        _audioSource.Reset(source);
    }
    return _audioSource.Get();
}

// Gives the null clip _none for Theme::None, and a null member when no clip source was set, so
// callers test the result before they play it.
AudioClipPtr& MusicPlayer::PreThemeOf(Theme theme) {
    FetchClips();
    switch (theme) {
        case Theme::Storehouse: return _storehousePreTheme;
        case Theme::Hall: return _hallPreTheme;
        case Theme::Garden: return _gardenPreTheme;
        case Theme::Boss: return _bossPreTheme;
        case Theme::Base: return _basePreTheme;
        case Theme::FinalBossDungeon: return _finalBossDungeonPreTheme;
        case Theme::FinalBossFight: return _finalBossFightPreTheme;
        case Theme::None: break;
    }
    return _none;
}

AudioClipPtr& MusicPlayer::ThemeOf(Theme theme) {
    FetchClips();
    switch (theme) {
        case Theme::Storehouse: return _storehouseTheme;
        case Theme::Hall: return _hallTheme;
        case Theme::Garden: return _gardenTheme;
        case Theme::Boss: return _bossTheme;
        case Theme::Base: return _baseTheme;
        case Theme::FinalBossDungeon: return _finalBossDungeonTheme;
        case Theme::FinalBossFight: return _finalBossFightTheme;
        case Theme::None: break;
    }
    return _none;
}

// Reads the remembered source instead of calling Source(), so asking never creates one; before
// there is a source the answer is null.
AudioClipPtr MusicPlayer::LoadedClip() const {
    const AudioSource* source = _audioSource.Get();
    return source ? source->Clip : nullptr;
}

bool MusicPlayer::IsPlaying() const {
    const AudioSource* source = _audioSource.Get();
    return source && source->IsPlaying();
}

void MusicPlayer::PlayBase() {
    Play(Theme::Base);
    Log::Info("Success");
}

void MusicPlayer::Play(Theme theme) {
    AudioSource* source = Source();
    const AudioClipPtr& preTheme = PreThemeOf(theme);
    if (!preTheme) {
        // No music to play (no clip source): keep the request, once per theme.
        if (theme == _current) return;
    } else if (source->Clip == preTheme) {
        // The pre-theme is still the loaded clip, so the request is dropped before the count, the
        // log and _current are touched.
        return;
    }
    _current = theme;
    ++_started;
    Log::Info("Music: " + ThemeName(theme));
    if (!preTheme) return;
    source->Clip = preTheme;
    // PlayNext leaves looping on. Without this reset a pre-theme started after a loop would repeat
    // without end, and Update would never find the source silent to move on.
    source->Loop = false;
    source->Play();
    // With a sound device the loop is made while the pre-theme plays, so it is there in time.
    if (auto* audio = Runtime::Current().FindService<AudioSystem>(); audio && !audio->Headless())
        AudioClip::Prepare(ThemeOf(theme));
}

// Finds the theme whose pre-theme is loaded and swaps in its loop. Once a loop is loaded it
// matches no pre-theme, so further calls change nothing. It does not check that the pre-theme has
// ended; Update does that before calling, and a direct call cuts the pre-theme short.
void MusicPlayer::PlayNext() {
    AudioSource* source = Source();
    if (!source->Clip) return;
    for (Theme theme : {Theme::Storehouse, Theme::Hall, Theme::Garden, Theme::Boss, Theme::Base,
                        Theme::FinalBossDungeon, Theme::FinalBossFight}) {
        if (source->Clip != PreThemeOf(theme)) continue;
        source->Clip = ThemeOf(theme);
        source->Loop = true;
        source->Play();
        return;
    }
}

void MusicPlayer::Update() {
    if (!IsPlaying()) PlayNext();
}

std::string MusicPlayer::ThemeName(Theme theme) {
    switch (theme) {
        case Theme::None: return "None";
        case Theme::Storehouse: return "Storehouse";
        case Theme::Hall: return "Hall";
        case Theme::Garden: return "Garden";
        case Theme::Boss: return "Boss";
        case Theme::Base: return "Base";
        case Theme::FinalBossDungeon: return "FinalBossDungeon";
        case Theme::FinalBossFight: return "FinalBossFight";
    }
    return "None";
}

}  // namespace hw
