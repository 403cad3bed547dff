#pragma once
// Plays one music theme at a time: a pre-theme once, then its theme in a loop.
//
// A request for a theme loads its pre-theme with looping off and plays it, unless that
// pre-theme is already the loaded clip (so a second request while it plays changes nothing,
// and one after the loop has begun starts the pre-theme again). Every frame, a source that has
// stopped after a pre-theme goes on to the matching theme, looping; after anything else it
// stays silent. A new theme cuts the old one at once. Each start of a pre-theme logs "Music: "
// and the theme's name.
//
// The fourteen clips come from a clip source that the game sets once at start (the
// synthesised music of the content), fetched when the player is made. Without a source the
// player only keeps and logs the theme asked for. One player lives for the whole run and
// survives scene loads; a later copy removes itself.

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class AudioSource;

// The clips in the player's order: each theme's pre-theme, then the theme.
enum class MusicClip {
    StorehousePreTheme,
    StorehouseTheme,
    HallPreTheme,
    HallTheme,
    GardenPreTheme,
    GardenTheme,
    BossPreTheme,
    BossTheme,
    BasePreTheme,
    BaseTheme,
    FinalBossDungeonPreTheme,
    FinalBossDungeonTheme,
    FinalBossFightPreTheme,
    FinalBossFightTheme,
};
inline constexpr int MusicClipCount = 14;

class MusicPlayer : public Component {
public:
    enum class Theme { None, Storehouse, Hall, Garden, Boss, Base, FinalBossDungeon, FinalBossFight };
    using ClipSource = std::function<AudioClipPtr(MusicClip)>;
    static void SetClipSource(ClipSource source);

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
    // After a pre-theme, its theme in a loop; after anything else, nothing.
    void PlayNext();

    // The theme last asked for.
    Theme CurrentTheme() const { return _current; }
    // The clip loaded in the source (none before the first request).
    AudioClipPtr LoadedClip() const;
    bool IsPlaying() const;
    // How many requests started a pre-theme.
    int StartedCount() const { return _started; }
    static std::string ThemeName(Theme theme);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Play(Theme theme);
    AudioSource* Source();
    void FetchClips();
    // The pre-theme and theme clips of a theme.
    AudioClipPtr& PreThemeOf(Theme theme);
    AudioClipPtr& ThemeOf(Theme theme);

    AudioClipPtr _storehousePreTheme, _storehouseTheme;
    AudioClipPtr _hallPreTheme, _hallTheme;
    AudioClipPtr _gardenPreTheme, _gardenTheme;
    AudioClipPtr _bossPreTheme, _bossTheme;
    AudioClipPtr _basePreTheme, _baseTheme;
    AudioClipPtr _finalBossDungeonPreTheme, _finalBossDungeonTheme;
    AudioClipPtr _finalBossFightPreTheme, _finalBossFightTheme;
    AudioClipPtr _none;
    bool _clipsFetched = false;
    Ref<AudioSource> _audioSource;
    Theme _current = Theme::None;
    int _started = 0;
    static Ref<MusicPlayer> musicPlayer;
    static ClipSource s_clipSource;
};

}  // namespace hw
