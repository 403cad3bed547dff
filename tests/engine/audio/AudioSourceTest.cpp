/*
 * Plays short synthesized beeps through an audio source on a headless audio system and checks
 * which voices exist and how loud they are. Each fixture test sets a clip, starts it, then steps
 * the runtime in fixed ticks, so clip ends fall at known times without real waiting. Results are
 * read from the source and from the audio system's voice list, where group gain, source volume and
 * one-shot scale meet in one effective volume. Two tests use a bare mixer, with no runtime at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace hw;

namespace {
constexpr float Dt = 0.02f;

// With zero attack, decay and release and full sustain, the clip lasts exactly the given seconds,
// so tests can count ticks against it.
AudioClipPtr Beep(float seconds) {
    Tone t;
    t.Duration = seconds;
    t.Env = {0, 0, 1, 0};
    return Synth::ToClip("Beep", Synth::Render(t));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() { AudioSystem::UseHeadless(); }

    void Run(float seconds) {
        // Rounding to the nearest tick keeps a quotient just under a whole number from losing one:
        // 0.08 s gives 4 ticks, 0.12 s gives 6.
        for (int i = 0, n = int(std::lround(seconds / Dt)); i < n; ++i) runtime.Tick(Dt);
    }
    AudioSystem& Audio() { return runtime.Service<AudioSystem>(); }
    // Gives the first voice in the group, or null if none plays. The mixer test looks voices up
    // again after every Run instead of holding the pointer.
    const AudioVoice* VoiceOf(AudioGroup group) {
        for (const AudioVoice& v : Audio().Voices())
            if (v.Group == group) return &v;
        return nullptr;
    }

    // Declaration order matters: the object needs the runtime and the source needs the object. All
    // three exist before the constructor body switches to headless, which still comes before any
    // Play.
    Runtime runtime;
    GameObject* object = runtime.GetScene().CreateObject("Speaker");
    AudioSource* source = object->AddComponent<AudioSource>();
};
}  // namespace

TEST_F(AudioSourceTest, ClipEndIsSeenByIsPlayingEvenWhilePaused) {
    source->Clip = Beep(0.1f);
    source->Play();
    EXPECT_TRUE(Audio().Headless());
    EXPECT_TRUE(source->IsPlaying());
    Run(0.08f);
    EXPECT_TRUE(source->IsPlaying());
    // 0.08 s was inside the 0.1 s clip; two more ticks make 0.12 s and pass its end.
    Run(0.04f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Audio().Voices().empty());

    // Sound runs on real time: a paused game still hears its music end.
    Time::SetTimeScale(0);
    source->Play();
    Run(0.12f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingUntilLoopIsSwitchedOff) {
    source->Clip = Beep(0.1f);
    source->Loop = true;
    source->Play();
    Run(1.01f);
    ASSERT_TRUE(source->IsPlaying());
    const AudioVoice* voice = Audio().Voices().data();
    EXPECT_TRUE(voice->Loop);
    // Elapsed counts within the current pass, so after ten times round it is still below the
    // clip's 0.1 s.
    EXPECT_LT(voice->Elapsed, 0.1);

    source->Loop = false;  // finishes the pass it is in, then stops
    // Longer than a whole pass, so the clip ends wherever the loop stood when it was switched off.
    Run(0.12f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheCurrentClipAndStopSilencesAll) {
    source->Clip = Beep(0.1f);
    source->Play();
    Run(0.06f);
    source->Play();  // from the start again, still one voice
    ASSERT_EQ(Audio().Voices().size(), 1u);
    // Without the restart the clip would be 0.12 s in and over; restarted, it is only 0.06 s in.
    Run(0.06f);
    EXPECT_TRUE(source->IsPlaying());

    source->PlayOneShot(Beep(1.0f));
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(Audio().Voices().empty());

    source->Clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheCurrentClip) {
    source->Clip = Beep(1.0f);
    source->Loop = true;
    source->Play();
    source->Volume = 0.8f;
    source->PlayOneShot(Beep(0.1f));
    Run(0.04f);
    source->PlayOneShot(Beep(0.1f), 0.5f);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    // Voices stand in starting order: the looping clip at 0, then the two one-shots at 1 and 2,
    // which the indexes below rely on.
    EXPECT_EQ(Audio().Voices().size(), 3u);
    // Each one-shot plays at the source volume times its own scale.
    EXPECT_FLOAT_EQ(Audio().Voices()[1].EffectiveVolume, 0.8f);
    EXPECT_FLOAT_EQ(Audio().Voices()[2].EffectiveVolume, 0.4f);

    // The one-shots started 0.04 s apart, so they are now 0.12 s and 0.08 s into their 0.1 s.
    Run(0.08f);  // the first has ended, the second not yet
    EXPECT_EQ(source->OneShotsPlaying(), 1);
    Run(0.04f);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
    EXPECT_TRUE(source->IsPlaying());  // one-shots never touch the current clip
}

TEST_F(AudioSourceTest, MixerGroupsScaleTheirVoicesOnly) {
    GameObject* musicObject = runtime.GetScene().CreateObject("Music");
    AudioSource* music = musicObject->AddComponent<AudioSource>();
    music->Output = AudioGroup::Music;
    music->Clip = Beep(1.0f);
    music->Loop = true;
    music->Play();
    source->Clip = Beep(1.0f);
    source->Loop = true;
    source->Play();

    ASSERT_TRUE(Audio().Mixer().SetFloat("musicVolume", -80));
    Run(Dt);
    EXPECT_EQ(VoiceOf(AudioGroup::Music)->EffectiveVolume, 0.0f);
    EXPECT_EQ(VoiceOf(AudioGroup::SoundEffects)->EffectiveVolume, 1.0f);
    EXPECT_TRUE(music->IsPlaying());  // muted, not stopped

    ASSERT_TRUE(Audio().Mixer().SetFloat("soundEffectsVolume", -20));
    ASSERT_TRUE(Audio().Mixer().SetFloat("musicVolume", 0));
    source->Volume = 0.5f;
    Run(Dt);
    // -20 dB is a gain of 0.1, times the source volume 0.5.
    EXPECT_NEAR(VoiceOf(AudioGroup::SoundEffects)->EffectiveVolume, 0.05f, 1e-6);
    EXPECT_EQ(VoiceOf(AudioGroup::Music)->EffectiveVolume, 1.0f);

    // A one-shot started into a muted group is silent from its first sample.
    Audio().Mixer().SetFloat("soundEffectsVolume", -80);
    source->PlayOneShot(Beep(0.5f));
    // Read with no tick in between, so the group gain must already be applied when the voice
    // starts.
    EXPECT_EQ(Audio().Voices().back().EffectiveVolume, 0.0f);
}

TEST(AudioMixer, DecibelParameters) {
    struct Case {
        float set;
        float read;
        float gain;
    } cases[] = {{0, 0, 1}, {-6.0206f, -6.0206f, 0.5f}, {-20, -20, 0.1f}, {-79.9f, -79.9f, 1.0116e-4f},
                 {-80, -80, 0}, {-200, -80, 0}, {12, 0, 1}};
    // Gain is 10^(dB/20), so -20 gives 0.1. At -80 and below the parameter reads -80 and the gain
    // is exactly 0, while anything above 0 reads 0 with gain 1. A new mixer per case keeps
    // settings from carrying over.
    for (const Case& c : cases) {
        AudioMixer mixer;
        ASSERT_TRUE(mixer.SetFloat("soundEffectsVolume", c.set));
        float read = 123;
        ASSERT_TRUE(mixer.GetFloat("soundEffectsVolume", read));
        EXPECT_FLOAT_EQ(read, c.read) << c.set;
        EXPECT_NEAR(mixer.GroupGain(AudioGroup::SoundEffects), c.gain, 1e-6) << c.set;
        EXPECT_EQ(mixer.GroupGain(AudioGroup::Music), 1.0f);
    }
}

TEST(AudioMixer, UnknownNamesAndNaNAreRefusedAndLogged) {
    std::vector<std::string> errors;
    // The sink writes to a local vector by reference, so it has to be removed before the test
    // returns.
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    AudioMixer mixer;
    mixer.SetFloat("musicVolume", -10);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", -80));
    EXPECT_FALSE(mixer.SetFloat("musicVolume", std::nanf("")));
    float out = 5;
    EXPECT_FALSE(mixer.GetFloat("volume", out));
    // A refused read leaves the output as it was, and the refused writes above leave the stored
    // -10 in place.
    EXPECT_EQ(out, 5);
    EXPECT_TRUE(mixer.GetFloat("musicVolume", out));
    EXPECT_EQ(out, -10);
    EXPECT_EQ(errors.size(), 2u);
    Log::RemoveSink(sink);
}

TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    source->Clip = Beep(1.0f);
    source->Play();
    source->PlayOneShot(Beep(1.0f));
    // Deactivation silences the clip and the one-shot at once, with no tick needed.
    object->SetActive(false);
    EXPECT_TRUE(Audio().Voices().empty());

    source->Play();  // refused while inactive
    EXPECT_FALSE(source->IsPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Speaker' is disabled"), std::string::npos);

    object->SetActive(true);
    source->Play();
    Destroy(object);
    // Destruction takes effect when a frame runs, hence the tick before the check.
    Run(Dt);
    EXPECT_TRUE(Audio().Voices().empty());
    Log::RemoveSink(sink);
}
