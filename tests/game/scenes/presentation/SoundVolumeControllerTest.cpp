/*
 * Checks how a settings panel's two audio switches and two levels turn into mixer decibels, stored
 * flags and localized labels. The tests drive a panel built by the fixture, then read back the
 * mixer, GameData, PrefStore and the label texts. Both channels follow one rule: -80 dB means off,
 * anything higher means on, and a level is heard while its channel is on. Saved flags have to be
 * stored before the panel is built, because it applies them when it starts.
 */
#include "game/presentation/SoundVolumeController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/platform/Localizer.h"
#include "game/platform/PrefStore.h"
#include "game/platform/Resources.h"
#include "game/state/GameData.h"

namespace hw {
namespace {

class SoundVolumeControllerTest : public ::testing::Test {
protected:
    SoundVolumeControllerTest() {
        AudioSystem::UseHeadless();
        PrefStore::OpenInMemory();
        Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
        Localizer::SetLanguage("en");
    }
    ~SoundVolumeControllerTest() override { Localizer::Reset(); }

    // A settings panel starting in a new scene, with or without the switches' texts.
    SoundVolumeController& Panel(bool withTexts) {
        GameObject* panel = UI::CreateWidget("Settings");
        auto* controller = panel->AddComponent<SoundVolumeController>();
        if (withTexts) {
            musicText = UI::CreateLabel("MusicLabel", panel, "", 40);
            effectsText = UI::CreateLabel("SoundEffectsLabel", panel, "", 40);
            controller->SetMusicText(musicText);
            controller->SetSoundEffectsText(effectsText);
        }
        // The labels are attached before this tick because the controller starts during it,
        // applying the saved flags to the mixer and the texts.
        runtime.Tick(0.02f);
        return *controller;
    }
    float Db(const char* parameter) {
        // Starts at 1, a volume no test expects, so a failed read cannot pass for a real one.
        float dB = 1;
        EXPECT_TRUE(runtime.Service<AudioSystem>().Mixer().GetFloat(parameter, dB));
        return dB;
    }

    Runtime runtime;
    Text* musicText = nullptr;
    Text* effectsText = nullptr;
};

TEST_F(SoundVolumeControllerTest, ThePanelAppliesTheSavedFlagsEachIndependently) {
    GameData::SetData(DataKey::MusicDisabled, 1);
    Panel(true);
    EXPECT_EQ(Db("musicVolume"), -80.0f);
    EXPECT_EQ(Db("soundEffectsVolume"), 0.0f);
    EXPECT_EQ(musicText->GetText(), "Music OFF");
    EXPECT_EQ(effectsText->GetText(), "Sound ON");
}

TEST_F(SoundVolumeControllerTest, EachButtonSwitchesItsChannelAndStoresTheFlag) {
    SoundVolumeController& panel = Panel(true);
    panel.MusicButtonClicked();
    EXPECT_EQ(Db("musicVolume"), -80.0f);
    EXPECT_EQ(GameData::GetData(DataKey::MusicDisabled), 1);
    EXPECT_EQ(GameData::GetData(DataKey::SoundEffectsDisabled), 0);
    EXPECT_EQ(musicText->GetText(), "Music OFF");
    panel.SoundEffectsButtonClicked();
    EXPECT_EQ(Db("soundEffectsVolume"), -80.0f);
    EXPECT_EQ(GameData::GetData(DataKey::SoundEffectsDisabled), 1);
    panel.MusicButtonClicked();
    EXPECT_EQ(Db("musicVolume"), 0.0f);
    EXPECT_EQ(GameData::GetData(DataKey::MusicDisabled), 0);
    EXPECT_EQ(musicText->GetText(), "Music ON");
    EXPECT_EQ(Db("soundEffectsVolume"), -80.0f) << "the other channel is left alone";
}

// Exactly -80 dB reads as off; the least bit above it as on.
TEST_F(SoundVolumeControllerTest, MinusEightyIsOffAndAnythingAboveIsOn) {
    SoundVolumeController& panel = Panel(false);
    AudioMixer& mixer = runtime.Service<AudioSystem>().Mixer();
    const std::pair<float, int> cases[] = {{-80.0f, 0}, {-79.99f, 1}, {-40.0f, 1}, {0.0f, 1}};
    for (auto [start, disabledAfter] : cases) {
        // The mixer is changed behind the panel's back to show that a click decides by the current
        // volume, not by the stored flag. At -79.99 the channel counts as on, so the click mutes
        // it and stores 1; at -80 the click restores 0 dB and stores 0.
        mixer.SetFloat("musicVolume", start);
        panel.MusicButtonClicked();
        EXPECT_EQ(GameData::GetData(DataKey::MusicDisabled), disabledAfter) << start;
        EXPECT_EQ(Db("musicVolume"), disabledAfter ? -80.0f : 0.0f) << start;
    }
    EXPECT_TRUE(SoundVolumeController::IsOn(-79.99f));
    EXPECT_FALSE(SoundVolumeController::IsOn(-80.0f));
}

// A channel that is on plays at its level; one that is off stays off whatever its level.
TEST_F(SoundVolumeControllerTest, LevelsSetTheOnVolumeAndNeverTurnAChannelOn) {
    SoundVolumeController& panel = Panel(true);
    panel.SetMusicLevel(0.5f);
    // The level is stored as a whole percentage, so 0.5 becomes 50. In decibels it runs evenly:
    // 0.5 gives -20 and 0.25 gives -30.
    EXPECT_EQ(PrefStore::Instance().GetInt(SoundVolumeController::MusicVolumeKey), 50);
    EXPECT_FLOAT_EQ(Db("musicVolume"), -20.0f);
    EXPECT_EQ(musicText->GetText(), "Music ON");
    panel.SetMusicLevel(0.0f);
    EXPECT_FLOAT_EQ(Db("musicVolume"), SoundVolumeController::LowestOnDb) << "the bottom is quiet, not off";
    EXPECT_TRUE(SoundVolumeController::IsOn(Db("musicVolume")));

    panel.SoundEffectsButtonClicked();
    // Set while the channel is off, the level is remembered but not heard; the next click brings
    // it out as -30 dB.
    panel.SetSoundEffectsLevel(0.25f);
    EXPECT_EQ(Db("soundEffectsVolume"), -80.0f);
    panel.SoundEffectsButtonClicked();
    EXPECT_FLOAT_EQ(Db("soundEffectsVolume"), -30.0f) << "back on at its level";

    // The start of a run brings the same.
    runtime.Service<AudioSystem>().Mixer().SetFloat("soundEffectsVolume", 0);
    // The mixer was just put at 0 dB by hand, so the -30 below can come only from the saved level.
    SoundVolumeController::ApplySaved();
    EXPECT_FLOAT_EQ(Db("soundEffectsVolume"), -30.0f);
    EXPECT_FLOAT_EQ(Db("musicVolume"), SoundVolumeController::LowestOnDb);
}

TEST_F(SoundVolumeControllerTest, ThePanelsTextsFollowTheLanguage) {
    Panel(true);
    Localizer::SetLanguage("ru");
    runtime.Tick(0.02f);
    EXPECT_EQ(musicText->GetText(), "Музыка ВКЛ");
}

}  // namespace
}  // namespace hw
