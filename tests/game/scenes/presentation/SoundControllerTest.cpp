/*
 * Tests that the shared sound controller layers effects on one audio source, makes a clip once per
 * effect, and stays single across scene loads. Effects are requested through the shared instance,
 * and the results are read from its source after the runtime ticks. The clip source is static, so
 * the fixture's destructor clears it; otherwise the next test could call a lambda holding a
 * reference to a local that is gone.
 */
#include "game/presentation/SoundController.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace hw {
namespace {

class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() { AudioSystem::UseHeadless(); }
    ~SoundControllerTest() override { SoundController::SetClipSource(nullptr); }
};

TEST_F(SoundControllerTest, EffectsOverlapAsOneShotsEachClipMadeOnce) {
    Runtime runtime;
    int made = 0;
    SoundController::SetClipSource([&made](SoundEffect) {
        ++made;
        return AudioClip::Create("Beep", 1, std::vector<int16_t>(4410, 1000));
    });
    SoundController& sounds = SoundController::Instance();
    sounds.DoorOpen();
    sounds.DoorOpen();
    sounds.Error();
    runtime.Tick(0.02f);
    auto* source = sounds.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Output, AudioGroup::SoundEffects);
    EXPECT_EQ(source->OneShotsPlaying(), 3) << "each effect sounds over the others";
    EXPECT_EQ(made, 2) << "one clip per effect, made when first played";
    // Ten more ticks add 0.2 s, enough for the three one-shots to run out.
    for (int i = 0; i < 10; ++i) runtime.Tick(0.02f);
    EXPECT_EQ(source->OneShotsPlaying(), 0);
}

TEST_F(SoundControllerTest, OneControllerOutlivesSceneLoadsAndALaterCopyGoes) {
    Runtime runtime;
    runtime.RegisterScene("Next", [](Scene& scene) { scene.CreateObject("Copy")->AddComponent<SoundController>(); });
    SoundController& first = SoundController::Instance();
    runtime.LoadSceneNow("Next");
    runtime.Tick(0.02f);
    EXPECT_EQ(&SoundController::Instance(), &first);
    EXPECT_EQ(runtime.GetScene().FindObjectsOfType<SoundController>().size(), 1u);
    first.Whoosh();  // no clip source: silent, and no harm
    EXPECT_EQ(first.PlayedCount(), 1);
}

}  // namespace
}  // namespace hw
