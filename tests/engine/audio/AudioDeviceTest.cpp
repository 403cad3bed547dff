#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace hw;

namespace {
AudioClipPtr Beep(float seconds) {
    Tone t;
    t.Duration = seconds;
    t.Env.Release = 0;
    return Synth::ToClip("Beep", Synth::Render(t));
}

// SDL's "dummy" driver opens a real SDL_mixer device that plays into nothing, so the
// device path runs on machines without a sound card.
class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() { AudioSystem::UseHeadless(false); }
    ~AudioDeviceTest() override {
        unsetenv("SDL_AUDIODRIVER");
        AudioSystem::UseHeadless();
    }
};
}  // namespace

TEST_F(AudioDeviceTest, VoicesSoundOnTheDeviceUntilTheSystemEndsThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    ASSERT_FALSE(audio.Headless());

    AudioClipPtr clip = Beep(0.1f);
    VoiceId loop = audio.Play(Beep(0.05f), AudioGroup::Music, 1.0f, true);
    VoiceId once = audio.Play(clip, AudioGroup::SoundEffects, 1.0f, false);
    EXPECT_TRUE(audio.Device()->IsSounding(loop));
    EXPECT_TRUE(audio.Device()->IsSounding(once));

    // More overlapping voices than the device starts with: it grows instead of dropping any.
    const int initial = audio.Device()->Channels();
    std::vector<VoiceId> burst;
    for (int i = 0; i < initial + 8; ++i) burst.push_back(audio.Play(clip, AudioGroup::SoundEffects, 0.5f, false));
    EXPECT_GE(audio.Device()->Channels(), initial + 10);
    for (VoiceId v : burst) EXPECT_TRUE(audio.Device()->IsSounding(v));

    for (int i = 0; i < 6; ++i) runtime.Tick(0.02f);
    EXPECT_FALSE(audio.IsPlaying(once));
    EXPECT_FALSE(audio.Device()->IsSounding(once));
    EXPECT_TRUE(audio.Device()->IsSounding(loop));
    audio.Stop(loop);
    EXPECT_FALSE(audio.Device()->IsSounding(loop));
}

TEST_F(AudioDeviceTest, ADeviceThatDoesNotOpenFallsBackToHeadlessWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    {
        Runtime runtime;
        AudioSystem& audio = runtime.Service<AudioSystem>();
        EXPECT_TRUE(audio.Headless());
        VoiceId v = audio.Play(Beep(0.1f), AudioGroup::Music, 1.0f, false);
        EXPECT_TRUE(audio.IsPlaying(v));
        for (int i = 0; i < 6; ++i) runtime.Tick(0.02f);
        EXPECT_FALSE(audio.IsPlaying(v));
    }
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no sound device"), std::string::npos);
}

TEST_F(AudioDeviceTest, ADeviceOpenedAfterTheFirstFrameTakesUpTheVoicesStartedBefore) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::OpenDeviceAfterFirstFrame();
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    AudioSystem::OpenDeviceAfterFirstFrame(false);
    // The music and an effect of the first frame play on in the system meanwhile.
    VoiceId music = audio.Play(Beep(0.05f), AudioGroup::Music, 1.0f, true);
    VoiceId once = audio.Play(Beep(1.0f), AudioGroup::SoundEffects, 1.0f, false);
    VoiceId brief = audio.Play(Beep(0.01f), AudioGroup::SoundEffects, 1.0f, false);
    runtime.Tick(0.02f);
    EXPECT_EQ(audio.Device(), nullptr);
    EXPECT_TRUE(audio.IsPlaying(music));

    runtime.Tick(0.02f);
    ASSERT_NE(audio.Device(), nullptr);
    EXPECT_TRUE(audio.Device()->IsSounding(music));
    EXPECT_TRUE(audio.Device()->IsSounding(once));
    // Over before the device was there: never started on it.
    EXPECT_FALSE(audio.IsPlaying(brief));
    EXPECT_FALSE(audio.Device()->IsSounding(brief));
    // Later voices go straight to the device.
    VoiceId next = audio.Play(Beep(0.1f), AudioGroup::SoundEffects, 1.0f, false);
    EXPECT_TRUE(audio.Device()->IsSounding(next));
}

TEST_F(AudioDeviceTest, ADeviceOpenedLateLeavesMusicStillToBeMadeToItsOwnThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem::OpenDeviceAfterFirstFrame();
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    AudioSystem::OpenDeviceAfterFirstFrame(false);
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    AudioClipPtr tune = AudioClip::CreateDeferred("Tune", 1, AudioClip::SampleRate / 10, [started] {
        started.wait();
        return std::vector<int16_t>(AudioClip::SampleRate / 10, 1000);
    });
    VoiceId voice = audio.Play(tune, AudioGroup::Music, 1.0f, true);
    runtime.Tick(0.02f);
    runtime.Tick(0.02f);  // the device opens: the frame goes on while the tune is being made
    ASSERT_NE(audio.Device(), nullptr);
    EXPECT_TRUE(audio.Find(voice)->Pending);
    EXPECT_FALSE(audio.Device()->IsSounding(voice));
    go.set_value();
    while (!tune->IsReady()) std::this_thread::yield();
    runtime.Tick(0.02f);
    EXPECT_TRUE(audio.Device()->IsSounding(voice));
}

// Long music is made off the frame thread: until its samples are there the voice waits, its
// time standing still, and then the device sounds it from the start.
TEST_F(AudioDeviceTest, ADeferredClipWaitsForItsSamplesAndThenSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    ASSERT_FALSE(audio.Headless());
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    AudioClipPtr clip = AudioClip::CreateDeferred("Tune", 1, AudioClip::SampleRate / 10, [started] {
        started.wait();
        return std::vector<int16_t>(AudioClip::SampleRate / 10, 1000);
    });
    VoiceId voice = audio.Play(clip, AudioGroup::Music, 1.0f, false);
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);  // longer than the clip
    ASSERT_TRUE(audio.IsPlaying(voice)) << "a voice waiting for its samples has not ended";
    EXPECT_TRUE(audio.Find(voice)->Pending);
    EXPECT_DOUBLE_EQ(audio.Find(voice)->Elapsed, 0.0);
    EXPECT_FALSE(audio.Device()->IsSounding(voice));

    go.set_value();
    while (!clip->IsReady()) std::this_thread::yield();
    runtime.Tick(0.02f);
    EXPECT_FALSE(audio.Find(voice)->Pending);
    EXPECT_TRUE(audio.Device()->IsSounding(voice));
    for (int i = 0; i < 6; ++i) runtime.Tick(0.02f);
    EXPECT_FALSE(audio.IsPlaying(voice)) << "then it lasts its length";
}

// Without a device nothing is made at all: the clip's length alone times the voice.
TEST_F(AudioDeviceTest, WithoutADeviceADeferredClipIsTimedAndNeverMade) {
    AudioSystem::UseHeadless();
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    bool made = false;
    AudioClipPtr clip = AudioClip::CreateDeferred("Tune", 1, AudioClip::SampleRate / 10, [&made] {
        made = true;
        return std::vector<int16_t>();
    });
    VoiceId voice = audio.Play(clip, AudioGroup::Music, 1.0f, false);
    runtime.Tick(0.06f);
    EXPECT_TRUE(audio.IsPlaying(voice));
    runtime.Tick(0.06f);
    EXPECT_FALSE(audio.IsPlaying(voice));
    EXPECT_FALSE(made);
    EXPECT_FALSE(clip->IsReady());
    // Made when asked after all, and what it made is held to the length it promised.
    EXPECT_EQ(clip->Samples().size(), clip->Frames());
    EXPECT_TRUE(made);
}

// Stereo clips play from their own samples: the card holds such a clip while it sounds, even
// when nobody else does, and lets go of it once it is done.
TEST_F(AudioDeviceTest, AStereoClipPlaysInPlaceAndIsHeldOnlyWhileItSounds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Runtime runtime;
    AudioSystem& audio = runtime.Service<AudioSystem>();
    ASSERT_FALSE(audio.Headless());
    AudioClipPtr clip = AudioClip::Create("Stereo", 2, std::vector<int16_t>(AudioClip::SampleRate / 5, 500));
    std::weak_ptr<const AudioClip> watch = clip;
    VoiceId voice = audio.Play(clip, AudioGroup::Music, 1.0f, true);
    clip.reset();
    runtime.Tick(0.02f);
    ASSERT_FALSE(watch.expired()) << "the voice still needs its samples";
    EXPECT_TRUE(audio.Device()->IsSounding(voice));
    audio.Stop(voice);
    runtime.Tick(0.02f);
    EXPECT_TRUE(watch.expired());
}
