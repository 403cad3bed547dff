#pragma once
// Plays one music theme at a time: a pre-theme once, then its theme in a loop.
//
// Until the game has its audio this player keeps the request instead of sound: the theme asked
// for, logged as "Music: " and the theme's name. A request for the theme whose pre-theme is
// current is ignored, as with real clips while the pre-theme plays. One player lives for the
// whole run and survives scene loads; a later copy removes itself.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class MusicPlayer : public Component {
public:
    enum class Theme { None, Storehouse, Hall, Garden, Boss, Base, FinalBossDungeon, FinalBossFight };

    // The surviving player; created (as "MusicPlayer") when the run has none yet.
    static MusicPlayer& Instance();
    static MusicPlayer* Registered() { return musicPlayer.Get(); }

    void PlayStorehouse() { Play(Theme::Storehouse); }
    void PlayHall() { Play(Theme::Hall); }
    void PlayGarden() { Play(Theme::Garden); }
    void PlayBoss() { Play(Theme::Boss); }
    void PlayBase();
    void PlayFinalBossDungeon() { Play(Theme::FinalBossDungeon); }
    void PlayFinalBossFight() { Play(Theme::FinalBossFight); }

    Theme CurrentTheme() const { return _current; }
    // How many requests started a pre-theme.
    int StartedCount() const { return _started; }
    static std::string ThemeName(Theme theme);

protected:
    void Awake() override;

private:
    void Play(Theme theme);

    Theme _current = Theme::None;
    int _started = 0;
    static Ref<MusicPlayer> musicPlayer;
};

}  // namespace hw
