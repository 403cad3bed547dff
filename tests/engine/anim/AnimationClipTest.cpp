/*
 * Samples animation clips at chosen times and checks the pose they leave on a small object tree. A
 * clip is built as a chain of tracks, each naming an object by path and listing timed keys;
 * sampling it through the targets writes straight to transforms, active flags and materials. No
 * frame is ticked, so what the checks see comes from the sample calls alone. The cases cover
 * interpolation and held ends, copying a shared material before it is tinted, and paths whose
 * object doesn't exist yet.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTargets.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace hw;

namespace {
// Compares each axis within 1e-4, since interpolated values needn't be exact in floating point.
void ExpectVec(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// Builds the chain Root, Body, Arm. Members are initialised in declaration order, so the runtime
// has to come first, each parent before its child, and the targets after the root they refer to.
class AnimationClipTest : public ::testing::Test {
protected:
    Runtime runtime;
    GameObject* root = runtime.GetScene().CreateObject("Root");
    GameObject* body = runtime.GetScene().CreateObject("Body", &root->transform());
    GameObject* arm = runtime.GetScene().CreateObject("Arm", &body->transform());
    AnimationTargets targets{*root};
};
}  // namespace

TEST_F(AnimationClipTest, TracksInterpolateAndHoldTheirEnds) {
    // Paths start at the root: the empty one is the root itself and "Body/Arm" goes down two
    // levels. The active track says just "Arm", which must still reach the grandchild for the
    // armActive column to hold.
    AnimationClip clip("Wave");
    // Keys given out of order are sorted.
    clip.Position("", {{2, {2, 0, 0}}, {0, {0, 0, 0}}})
        .EulerRotation("Body", {{0, {0, 0, 0}}, {2, {0, 360, 0}}})
        .Rotation("Body/Arm", {{0, Quat::Identity()}, {2, Quat::Euler(90, 0, 0)}})
        .Scale("Body/Arm", {{1, {1, 1, 1}}, {2, {3, 3, 3}}})
        .Active("Arm", {{0, true}, {1.5f, false}});
    // The latest key of any track sets the length; the active track ends earlier, at 1.5.
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);

    // At 0.5 a track running from 0 to 2 is a quarter done: yaw 360 * 0.25 = 90 and pitch 90 *
    // 0.25 = 22.5. Scale starts at key 1, so it is still 1 there and halfway, at 2, by time 1.5.
    struct Case {
        float time;
        Vec3 position;
        float bodyYaw;
        float armPitch;
        Vec3 scale;
        bool armActive;
    } cases[] = {
        {-1, {0, 0, 0}, 0, 0, {1, 1, 1}, true},     // before every key
        {0.5f, {0.5f, 0, 0}, 90, 22.5f, {1, 1, 1}, true},
        {1, {1, 0, 0}, 180, 45, {1, 1, 1}, true},   // Euler keys turn through 180, not back
        {1.5f, {1.5f, 0, 0}, 270, 67.5f, {2, 2, 2}, false},  // the active flag steps
        {5, {2, 0, 0}, 0, 90, {3, 3, 3}, false},    // past the end: the last keys hold
    };
    for (const Case& c : cases) {
        clip.Sample(targets, c.time);
        ExpectVec(root->transform().LocalPosition(), c.position, "position");
        // Measuring the angle between rotations makes the final yaw of 360 equal to the 0 in the
        // table.
        EXPECT_NEAR(Quat::Angle(body->transform().LocalRotation(), Quat::Euler(0, c.bodyYaw, 0)), 0, 0.05) << c.time;
        EXPECT_NEAR(Quat::Angle(arm->transform().LocalRotation(), Quat::Euler(c.armPitch, 0, 0)), 0, 0.05) << c.time;
        ExpectVec(arm->transform().LocalScale(), c.scale, "scale");
        EXPECT_EQ(arm->ActiveSelf(), c.armActive) << c.time;
    }
}

TEST_F(AnimationClipTest, ColourTracksChangeAnInstanceNotTheSharedMaterial) {
    auto shared = Material::Create(ShaderKind::Lit, Color::White());
    auto* armRenderer = arm->AddComponent<MeshRenderer>();
    // Both slots share one material, so the second slot shows whether sampling touches more than
    // the first.
    armRenderer->SetMaterials({shared, shared});
    auto* other = runtime.GetScene().CreateObject("Other")->AddComponent<MeshRenderer>();
    other->SetMaterial(shared);

    AnimationClip clip("Glow");
    clip.MaterialColor("Arm", {{0, Color::Black()}, {1, Color::Red()}});
    clip.Sample(targets, 0.5f);
    auto instance = armRenderer->Material();
    ASSERT_NE(instance, shared);
    // Halfway from black to red gives 0.5 in the red channel, with alpha staying at 1.
    EXPECT_EQ(instance->Color, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(shared->Color, Color::White());
    EXPECT_EQ(other->Material(), shared);
    EXPECT_EQ(armRenderer->Materials()[1], shared);  // only the main slot is animated

    clip.Sample(targets, 1.0f);  // the same instance from then on
    EXPECT_EQ(armRenderer->Material(), instance);
    EXPECT_EQ(instance->Color, Color::Red());

    // A material swapped in by game code is copied in turn, never written through.
    auto swapped = Material::Create(ShaderKind::Unlit, Color::Blue());
    armRenderer->SetMaterial(swapped);
    clip.Sample(targets, 0.0f);
    EXPECT_EQ(swapped->Color, Color::Blue());
    // The Unlit shader shows that the new instance was copied from the swapped material and isn't
    // the earlier Lit one; the black comes from the key at time 0.
    EXPECT_EQ(armRenderer->Material()->Shader, ShaderKind::Unlit);
    EXPECT_EQ(armRenderer->Material()->Color, Color::Black());
}

TEST_F(AnimationClipTest, MissingPathsAreSkippedAndFoundOnceTheyExist) {
    AnimationClip clip("Late");
    // The missing path comes first, so a sample that stopped at it would leave the root unmoved.
    clip.Position("Body/Hand", {{0, {0, 1, 0}}}).Position("", {{0, {4, 0, 0}}});
    clip.Sample(targets, 0);
    ExpectVec(root->transform().LocalPosition(), {4, 0, 0}, "root moves even without the hand");
    GameObject* hand = runtime.GetScene().CreateObject("Hand", &body->transform());
    // The same targets object is used again, so a failed lookup must not be remembered for good.
    clip.Sample(targets, 0);
    ExpectVec(hand->transform().LocalPosition(), {0, 1, 0}, "hand");
}
