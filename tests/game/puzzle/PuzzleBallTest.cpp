// The puzzle ball and its columns, built from the game's templates: which way a shot pushes
// it, where it stops, when it does not move, the floor button it presses, and the column
// button that opens and closes its paths.

#include "engine/anim/Animator.h"
#include "game/puzzle/LevelButtonController.h"
#include "game/puzzle/PuzzleActivatableColumnController.h"
#include "game/puzzle/PuzzleBallController.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// One ball at the origin in the bare scene. Walls ahead of it are placed by their near face, so a
// face at 3.5 leaves the cell at z = 3 as the last free one.
class PuzzleBallTest : public PuzzleFixture {
protected:
    PuzzleBallTest() {
        ball = Build(LevelObjectType::PuzzleBall, Vec3::Zero())->GetComponent<PuzzleBallController>();
        Frame();
    }
    Vec3 At() const { return ball->transform().Position(); }
    // A wall across the ball's way whose face towards the ball is `face` units along +z.
    void WallAhead(float face) { Wall({0, 1, face + 0.5f}, {11, 2, 1}); }
    // A shot arriving at the ball from `from` (relative to the ball, at shot height).
    void ShootFrom(const Vec3& from) {
        // The shot flies back along `from`, so one arriving from {0, 0, -0.8} travels along +z and
        // pushes the ball forward.
        const Vec3 at = At() + Vec3{0, 0.5f, 0} + from;
        Shot(at, (At() + Vec3{0, 0.5f, 0} - at).Normalized());
    }

    PuzzleBallController* ball = nullptr;
};

TEST_F(PuzzleBallTest, AShotPushesAlongTheDominantAxisAndAlongZOnATie) {
    struct Case {
        Vec3 fromShot;  // ball position minus projectile position
        Vec3 direction;
    };
    // The larger of x and z wins and its sign gives the side: (1, 0, 0.5) goes right. In a tie z
    // decides, so (-1, 0, -1) goes back. Height plays no part, even when it is the largest, as in
    // the last case.
    const std::vector<Case> cases{{{1, 0, 0.5f}, Vec3::Right()},   {{-1, 0, 0.5f}, Vec3::Left()},
                                  {{0.5f, 0, 1}, Vec3::Forward()}, {{0.5f, 0, -1}, Vec3::Back()},
                                  {{1, 0, 1}, Vec3::Forward()},    {{-1, 0, -1}, Vec3::Back()},
                                  {{-1, 5, 1}, Vec3::Forward()}};
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleBallController::PushDirection(c.fromShot, Vec3::Zero()), c.direction)
            << c.fromShot.x << ", " << c.fromShot.y << ", " << c.fromShot.z;
}

TEST_F(PuzzleBallTest, ItRollsAtThreeUnitsASecondToTheLastFreeCellBeforeTheWall) {
    WallAhead(3.5f);
    Frame();
    ShootFrom({0, 0, -0.8f});
    Advance(0.1f);
    ASSERT_TRUE(ball->Moving());
    EXPECT_NEAR(ball->PositionToMove().z, 3.0f, 1e-4f);
    const float start = At().z;
    Advance(0.5f);
    // Half a second at 3 units a second is 1.5. The tolerance of 0.07 is just over one frame's
    // step of 0.06.
    EXPECT_NEAR(At().z - start, 1.5f, 0.07f);
    Advance(1.5f);
    EXPECT_FALSE(ball->Moving());
    EXPECT_NEAR(At().z, 3.0f, 0.07f) << "within a frame's step of the destination, not snapped onto it";
    EXPECT_NEAR(At().x, 0.0f, 1e-4f);
    EXPECT_EQ(log.Count("Check button"), 1);
}

TEST_F(PuzzleBallTest, WithNoObstacleWithinTwentyUnitsItStays) {
    // The faces lie on either side of the 20 unit limit. The far wall comes first because the ball
    // stays put for it; after the near one it would have left the origin.
    for (auto [face, moves] : {std::pair{20.6f, false}, std::pair{19.4f, true}}) {
        GameObject* wall = Wall({0, 1, face + 0.5f}, {11, 2, 1});
        Frame();
        ball->StartMove(Vec3::Forward());
        EXPECT_EQ(ball->Moving(), moves) << "a wall " << face << " away";
        Destroy(wall);
        Frame();
    }
}

TEST_F(PuzzleBallTest, AgainstAnAdjacentWallItStaysAndLooksForAButtonAgain) {
    // The face is half a unit away, so the last free cell is the ball's own. Each push still ends
    // in a check for a button, hence one more log line every time.
    WallAhead(0.5f);
    Frame();
    for (int push = 1; push <= 2; ++push) {
        ShootFrom({0, 0, -0.8f});
        Advance(0.3f);
        EXPECT_NEAR(At().z, 0.0f, 1e-4f);
        EXPECT_EQ(log.Count("Check button"), push);
    }
}

TEST_F(PuzzleBallTest, AHitWhileItRollsIsIgnored) {
    // A wall to the right, its face at x = 5, gives the second shot a direction the ball could
    // roll in. Without it the ball would stay on z for lack of an obstacle, and the test would
    // prove nothing.
    Wall({5.5f, 1, 0}, {1, 2, 11});
    WallAhead(3.5f);
    Frame();
    ball->StartMove(Vec3::Forward());
    Advance(0.2f);
    ShootFrom({-0.8f, 0, 0});
    Advance(0.2f);
    EXPECT_NEAR(ball->PositionToMove().z, 3.0f, 1e-4f);
    EXPECT_NEAR(At().x, 0.0f, 1e-4f) << "still on its way along z";
}

TEST_F(PuzzleBallTest, OnTheFloorButtonItPressesItAndGoesInert) {
    // The button lies on the cell where the wall at 3.5 stops the ball.
    Build(LevelObjectType::FloorButton, {0, 0, 3});
    WallAhead(3.5f);
    Frame();
    ball->StartMove(Vec3::Forward());
    Advance(1.5f);
    EXPECT_TRUE(log.Logged("Check hit"));
    EXPECT_TRUE(log.Logged("Success check"));
    EXPECT_EQ(room->Activations, 1);
    // Only the controller is gone. The ball itself stays in the scene, and the shot below must
    // leave it where it is.
    EXPECT_EQ(Find<PuzzleBallController>(), nullptr) << "solved, the ball no longer reacts";
    const Vec3 rest = scene.Find("PuzzleBall")->transform().Position();
    Shot(rest + Vec3{0, 0.5f, -0.8f}, Vec3::Forward());
    Advance(0.5f);
    EXPECT_EQ(scene.Find("PuzzleBall")->transform().Position(), rest);
}

TEST_F(PuzzleBallTest, BesideTheButtonItStaysActive) {
    // One cell to the side of where the ball stops, so the check for a button runs but finds none.
    Build(LevelObjectType::FloorButton, {1, 0, 3});
    WallAhead(3.5f);
    Frame();
    ball->StartMove(Vec3::Forward());
    Advance(1.5f);
    EXPECT_TRUE(log.Logged("Check button"));
    EXPECT_FALSE(log.Logged("Success check"));
    EXPECT_EQ(room->Activations, 0);
    EXPECT_EQ(Find<PuzzleBallController>(), ball) << "it can be pushed again";
}

TEST_F(PuzzleBallTest, TheColumnButtonTogglesEveryColumnOnceAndNeverClearsTheRoom) {
    GameObject* raised = Build(LevelObjectType::PuzzleActivatableColumnActive, {0, 0, 2});
    GameObject* lowered = Build(LevelObjectType::PuzzleActivatableColumnDisabled, {3, 0, 2});
    GameObject* button = Build(LevelObjectType::LevelButtonUnhided, {-3, 0, -2});
    // With its face at 4.5 the wall lets the ball go to z = 4 if nothing stands at 2, which tells
    // a free path from a blocked one.
    WallAhead(4.5f);
    Advance(0.6f);
    auto active = [](GameObject* column) { return column->GetComponent<PuzzleActivatableColumnController>()->IsActive(); };

    // Raised, the column stops the ball in front of it; lowered, the ball passes.
    ball->StartMove(Vec3::Forward());
    EXPECT_NEAR(ball->PositionToMove().z, 1.0f, 1e-4f);
    // The first ball has only shown its destination. It is taken out of play here, and a new one
    // tries the path once the columns have changed.
    ball->RemoveController();
    Frame();

    // Two shots from different sides reach the button almost together. Were both to count, the
    // columns would toggle twice and end as they began.
    Shot(button->transform().Position() + Vec3{0, 0.5f, -0.3f}, Vec3::Forward());
    Shot(button->transform().Position() + Vec3{0.3f, 0.5f, 0}, Vec3::Left());
    Advance(0.05f);
    EXPECT_EQ(log.Count("Columns count = 2"), 1) << "two shots within 0.1 s press once";
    EXPECT_FALSE(active(raised));
    EXPECT_TRUE(active(lowered));
    // Unlike the floor button, this one asks nothing of the room.
    EXPECT_EQ(room->Activations, 0);

    Advance(0.6f);
    auto* next = Build(LevelObjectType::PuzzleBall, {0, 0, 0})->GetComponent<PuzzleBallController>();
    Frame();
    next->StartMove(Vec3::Forward());
    EXPECT_NEAR(next->PositionToMove().z, 4.0f, 1e-4f) << "the lowered column lets the ball through";
    EXPECT_TRUE(lowered->GetComponent<Animator>()->IsInState(PuzzleActivatableColumnController::RaisedState));
}

}  // namespace
}  // namespace hw::test
