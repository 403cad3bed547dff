/*
 * Keeps one registered player and records the theme last asked of it. The static Ref is filled by
 * Instance() or by Awake(), so a player placed in a scene and one made on demand are registered
 * alike. Requests all pass through Play(), which changes, counts and logs the theme.
 */
#include "game/scenes/presentation/MusicPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace hw {

Ref<MusicPlayer> MusicPlayer::musicPlayer;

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
    // A player made by Instance() passes this test whether or not it is registered yet; only a
    // second one is turned away, with its whole object.
    if (MusicPlayer* registered = musicPlayer.Get(); registered && registered != this) {
        Destroy(&gameObject());
        return;
    }
    musicPlayer.Reset(this);
    gameObject().SetSurvivesLoad(true);
}

void MusicPlayer::PlayBase() {
    Play(Theme::Base);
    Log::Info("Success");
}

void MusicPlayer::Play(Theme theme) {
    // A repeated request changes nothing: Hall, Hall, Boss on a new player leaves StartedCount()
    // at 2.
    if (theme == _current) return;
    _current = theme;
    ++_started;
    Log::Info("Music: " + ThemeName(theme));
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
    // Reached only by a value outside the enum, such as a cast integer.
    return "None";
}

}  // namespace hw
