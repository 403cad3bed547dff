/*
 * Checks how the music player moves from a theme's short pre-theme to its looping theme, and what
 * a repeated, different or stopped request does to that. Short generated clips replace the real
 * music, and their names tell which one is loaded. The player changes clips during ticks, so tests
 * ask for a theme, run some frames and then look at the loaded clip, the loop flag and the
 * position of the voice.
 */
#include "game/presentation/MusicPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

constexpr float Dt = 0.02f;

// Pre-themes of 0.5 s and themes of 1 s, each clip named after its place in the player.
class MusicPlayerTest : public ::testing::Test {
protected:
    MusicPlayerTest() {
        AudioSystem::UseHeadless();
        // Even places are pre-themes and odd ones themes. Half a sample rate of mono frames lasts
        // 0.5 s, a full one 1 s.
        MusicPlayer::SetClipSource([](MusicClip clip) {
            const int index = static_cast<int>(clip);
            const size_t frames = index % 2 == 0 ? AudioClip::SampleRate / 2 : AudioClip::SampleRate;
            return AudioClip::Create("Clip" + std::to_string(index), 1, std::vector<int16_t>(frames, 100));
        });
    }
    // The clip source is static and would otherwise stay in place for later tests.
    ~MusicPlayerTest() override { MusicPlayer::SetClipSource(nullptr); }

    void Run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds / Dt)); i < n; ++i) runtime.Tick(Dt);
    }
    std::string Loaded() const {
        // An empty name stands for no clip loaded.
        AudioClipPtr clip = music.LoadedClip();
        return clip ? clip->Name() : "";
    }
    bool Looping() { return music.GetComponent<AudioSource>()->Loop; }
    // How far the music's voice is into its clip.
    double Elapsed() {
        const auto& voices = runtime.Service<AudioSystem>().Voices();
        // With no voice the answer is -1, so a check for progress fails instead of passing by
        // chance. The front voice is the music's, as these tests play nothing else.
        return voices.empty() ? -1.0 : voices.front().Elapsed;
    }

    Runtime runtime;
    // Declared after the runtime, which has to exist before the player is asked for.
    MusicPlayer& music = MusicPlayer::Instance();
};

TEST_F(MusicPlayerTest, AThemeStartsWithItsPreThemeOnceThenLoopsItsTheme) {
    test::LogRecorder log;
    music.PlayHall();  // clips 2 and 3
    EXPECT_EQ(Loaded(), "Clip2");
    EXPECT_FALSE(Looping());
    EXPECT_EQ(music.GetComponent<AudioSource>()->Output, AudioGroup::Music);
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"Music: Hall"});

    Run(0.3f);
    music.PlayHall();  // again while the pre-theme plays: nothing changes
    EXPECT_EQ(music.StartedCount(), 1);
    // A restart at 0.3 s would have put the position back to 0.
    EXPECT_GT(Elapsed(), 0.25) << "not started over";

    // Now 0.6 s in, past the 0.5 s of the pre-theme.
    Run(0.3f);  // the pre-theme ended: its theme, looping
    EXPECT_EQ(Loaded(), "Clip3");
    EXPECT_TRUE(Looping());
    // More than two lengths of the 1 s theme, so it would have ended if it did not loop.
    Run(2.5f);
    EXPECT_EQ(Loaded(), "Clip3");
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MusicPlayerTest, TheSameThemeOnceItLoopsStartsItsPreThemeAgainAndAnotherCutsAtOnce) {
    music.PlayGarden();
    Run(0.6f);
    ASSERT_EQ(Loaded(), "Clip5");
    // The theme is looping by now, so the same request is not ignored as it would be during the
    // pre-theme. It counts as a second start.
    music.PlayGarden();
    EXPECT_EQ(Loaded(), "Clip4") << "the guard looks only at the pre-theme";
    EXPECT_EQ(music.StartedCount(), 2);
    EXPECT_FALSE(Looping());

    Run(0.1f);
    // Comes 0.1 s into the garden's pre-theme: a different theme does not wait for that to end.
    music.PlayBoss();
    EXPECT_EQ(Loaded(), "Clip6");
    EXPECT_NEAR(Elapsed(), 0.0, 1e-9) << "cut over at once, from the start";
    EXPECT_EQ(music.CurrentTheme(), MusicPlayer::Theme::Boss);
}

// Each of the seven requests has its own pair of clips, in the player's order.
TEST_F(MusicPlayerTest, EveryRequestHasItsOwnPair) {
    const std::vector<std::pair<std::function<void(MusicPlayer&)>, int>> requests = {
        {[](MusicPlayer& m) { m.PlayStorehouse(); }, 0},
        {[](MusicPlayer& m) { m.PlayHall(); }, 2},
        {[](MusicPlayer& m) { m.PlayGarden(); }, 4},
        {[](MusicPlayer& m) { m.PlayBoss(); }, 6},
        {[](MusicPlayer& m) { m.PlayBase(); }, 8},
        {[](MusicPlayer& m) { m.PlayFinalBossDungeon(); }, 10},
        {[](MusicPlayer& m) { m.PlayFinalBossFight(); }, 12},
    };
    // The requests follow each other on one player, so each one also has to replace the looping
    // theme before it.
    for (const auto& [request, pre] : requests) {
        request(music);
        EXPECT_EQ(Loaded(), "Clip" + std::to_string(pre));
        Run(0.6f);
        EXPECT_EQ(Loaded(), "Clip" + std::to_string(pre + 1));
    }
}

TEST_F(MusicPlayerTest, AStoppedLoopStaysStoppedButAStoppedPreThemeGoesOnToItsTheme) {
    music.PlayStorehouse();
    auto* source = music.GetComponent<AudioSource>();
    Run(0.1f);
    // Stopped after 0.1 s of 0.5 s. The player sees a source that no longer plays and takes it for
    // the end of the pre-theme, so the next tick starts the theme.
    source->Stop();
    Run(Dt);
    EXPECT_EQ(Loaded(), "Clip1");
    EXPECT_TRUE(music.IsPlaying());

    source->Stop();
    // Once the theme itself is loaded nothing follows it, so the same stop leaves silence with the
    // clip still in place.
    Run(0.5f);
    EXPECT_EQ(Loaded(), "Clip1");
    EXPECT_FALSE(music.IsPlaying()) << "nothing restarts a theme that stopped";
}

TEST_F(MusicPlayerTest, TheBaseThemeLogsSuccess) {
    test::LogRecorder log;
    music.PlayBase();
    EXPECT_EQ(log.Infos(), (std::vector<std::string>{"Music: Base", "Success"}));
}

TEST_F(MusicPlayerTest, OnePlayerOutlivesSceneLoadsAndKeepsItsMusic) {
    // The next scene brings a player of its own, which must give way to the one already there.
    runtime.RegisterScene("Next", [](Scene& scene) { scene.CreateObject("Copy")->AddComponent<MusicPlayer>(); });
    music.PlayHall();
    Run(0.2f);
    runtime.LoadSceneNow("Next");
    Run(Dt);
    EXPECT_EQ(&MusicPlayer::Instance(), &music);
    EXPECT_EQ(runtime.GetScene().FindObjectsOfType<MusicPlayer>().size(), 1u);
    EXPECT_EQ(Loaded(), "Clip2");
    // 0.2 s before the load and one frame after it make about 0.22 s, so the voice ran on through
    // the change.
    EXPECT_GT(Elapsed(), 0.2) << "the music did not restart";
}

}  // namespace
}  // namespace hw
