// The camera-side tools: the screenshot name, the developers' time-scale keys, and textures
// that tile by scale.

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/platform/GamePause.h"
#include "game/presentation/AutoTiltTexture.h"
#include "game/presentation/MyScreenCapture.h"
#include "game/presentation/TimeController.h"

namespace hw {
namespace {

TEST(MyScreenCapture, TheFileNameIsThePrefixAndTheLocalTimeToTheSecond) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2 is March and 11 is December.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 4;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    // Two digits for each part, year first, so 4 March 2026 at 9:05:07 becomes 260304_090507. The
    // zeros in front keep the names the same length and in order of time.
    EXPECT_EQ(MyScreenCapture::FileName("screenshot", t), "Screens/screenshot_260304_090507.png");
    t.tm_year = 1999 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 31;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 59;
    EXPECT_EQ(MyScreenCapture::FileName("room", t), "Screens/room_991231_235959.png");
    // The prefix a fresh component starts with.
    EXPECT_EQ(MyScreenCapture().filenamePrefix, "screenshot");
}

class TimeControllerTest : public ::testing::Test {
protected:
    // Holds the keys for one frame.
    void Frame(std::initializer_list<const char*> keys) {
        for (const char* key : keys) input.ScriptKeyDown(key);
        runtime.Tick(0.02f);
        // Released after the tick, so a key does not stay down into a later frame that did not ask
        // for it.
        for (const char* key : keys) input.ScriptKeyUp(key);
    }

    Runtime runtime;
    Input& input = runtime.Service<Input>();
    // The component that reads the keys. It also serves as the holder of the pause further down.
    TimeController* keys = runtime.GetScene().CreateObject("Tools")->AddComponent<TimeController>();
};

TEST_F(TimeControllerTest, AAndSStepTheScaleEachFrameAndDSetsItBack) {
    // Each frame with A takes 0.01 off, so ten frames lead from 1 to 0.9. The 30 frames with S
    // below add 0.3 in the same way.
    for (int i = 0; i < 10; ++i) Frame({"A"});
    EXPECT_NEAR(Time::TimeScale(), 0.9f, 1e-4);
    Frame({"A", "S"});
    EXPECT_NEAR(Time::TimeScale(), 0.9f, 1e-6) << "A with S changes nothing";
    for (int i = 0; i < 30; ++i) Frame({"S"});
    EXPECT_NEAR(Time::TimeScale(), 1.2f, 1e-4);
    Frame({"A", "S", "D"});
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "D wins";
}

TEST_F(TimeControllerTest, ThePauseOwnerKeepsTheScaleAndAPauseStillStops) {
    // 120 steps of 0.01 would lead to -0.2, so the last 20 or so have to be held at 0.
    for (int i = 0; i < 120; ++i) Frame({"A"});
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "it stops at 0";
    Frame({"S"});
    EXPECT_NEAR(Time::TimeScale(), 0.01f, 1e-6);
    GamePause::Instance().Hold(*keys);
    // S still counts while the pause is held: the scale in force stays 0, but the wanted one moves
    // from 0.01 to 0.02 and shows when the hold is released.
    Frame({"S"});
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    GamePause::Instance().Release(*keys);
    EXPECT_NEAR(Time::TimeScale(), 0.02f, 1e-6);
}

TEST(AutoTiltTexture, AStretchedObjectTilesItsOwnCopyOfTheTexture) {
    Runtime runtime;
    auto shared = Material::Create(ShaderKind::Lit);
    // Not the default, so the test can tell multiplying the tiling from replacing it.
    shared->TextureScale = {2, 1};
    GameObject* slab = runtime.GetScene().CreateObject("Slab");
    slab->transform().SetLocalScale({3, 1, 0.5f});
    auto* renderer = slab->AddComponent<MeshRenderer>();
    renderer->SetMaterial(shared);
    slab->AddComponent<AutoTiltTexture>();
    // A second user of the same material, to show that the change does not reach it.
    GameObject* other = runtime.GetScene().CreateObject("Other");
    other->AddComponent<MeshRenderer>()->SetMaterial(shared);
    runtime.Tick(0.02f);
    EXPECT_NE(renderer->Material(), shared);
    // The tiling is multiplied by the object's x and z scale: 2 * 3 = 6 and 1 * 0.5 = 0.5.
    EXPECT_EQ(renderer->Material()->TextureScale, Vec2(6, 0.5f));
    EXPECT_EQ(shared->TextureScale, Vec2(2, 1)) << "the shared material is left alone";
    EXPECT_EQ(other->GetComponent<MeshRenderer>()->Material(), shared);
}

}  // namespace
}  // namespace hw
