/*
 * Checks that room numbers and world coordinates agree, and that a level drawn in the editor can
 * be played as a room and left again without touching the player's data. The first test turns each
 * number into a cell, writes the cell to the preferences and lets GameData number it again. The
 * others drive the editor with keys and grid clicks, follow the change to the game scene, and
 * compare store, level text and edits after the return. PrefStore and GameData are shared by the
 * whole process, so a test opens its own store, and drops cached values, before it relies on them.
 */
#include "game/editor/LevelEditorPlayTest.h"

#include <filesystem>

#include "game/builders/LevelBuilderGame.h"
#include "game/combat/EnemyController.h"
#include "game/editor/WorldRooms.h"
#include "tests/game/editor/EditorFixture.h"

namespace hw::editor {
namespace {

using T = LevelObjectType;
using LevelEditorPlayTestTest = EditorFixture;

TEST(WorldRooms, EveryRoomNumberLeadsToTheCellThatTheWorldNumbersSo) {
    int rooms = 0;
    // The range runs past both ends, so numbers below 1 and above 104 are also shown to have no
    // cell.
    for (int number = -1; number <= 110; ++number) {
        std::optional<GridPoint> at = WorldRoomCoordinates(number);
        bool expected = (number >= 1 && number <= 96 && number != 3 && number != 5 && number != 36 && number != 70) ||
                        (number >= 101 && number <= 104);
        EXPECT_EQ(at.has_value(), expected) << number;
        if (!at) continue;
        ++rooms;
        // A fresh store and empty caches for each number make GameData work the room out from the
        // two coordinates just written, not from the round before.
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        PrefStore::Instance().SetInt("room-x", at->x);
        PrefStore::Instance().SetInt("room-y", at->y);
        EXPECT_EQ(GameData::GetCurrentRoomNumber(), number) << at->x << ", " << at->y;
    }
    // 1 to 96 without the four gaps leaves 92, and 101 to 104 add four.
    EXPECT_EQ(rooms, 96);
    // Keeps the last room of this loop from reaching the tests that run later.
    GameData::DropCaches();
}

TEST_F(LevelEditorPlayTestTest, PlaysTheLevelAsItsRoomAwayFromThePlayersSavesAndReturnsWithTheEdits) {
    // Opened on disk before the editor starts, so there is a path to return to and a coin count to
    // find again.
    PrefStore::Open((_assets.Path() / "player").string());
    const std::string realStore = PrefStore::Instance().Path();
    PrefStore::Instance().SetInt("Coins", 12);
    // The game's own file for room 89, which the play-test must neither read nor change.
    WriteLevel("89", R"({"cells":[{"type":1,"rotation":0}],"doors":[],"width":1})");
    const std::string shipped = ReadLevelText("89");

    Open();
    Press("E");  // EnemyMoveLineAndShot
    // Turns the selection to 90. The turn ends with the selection: the box chosen next is placed
    // at 0.
    Press("R");
    // Clicks are given in cell units, so this is the middle of cell {2, 5}.
    Editor().GridClicked({2.5f, 5.5f});
    Press("B");
    Editor().GridClicked({8.5f, 1.5f});
    Press("T");
    Press(LevelEditorController::PlayTestKey);
    ASSERT_TRUE(Editor().Prompting());  // no room yet: the designer names it
    Type("89");
    Press("Return");
    Frames(3);

    ASSERT_EQ(_runtime->ActiveSceneName(), "GameScene");
    ASSERT_TRUE(LevelEditorPlayTest::Running());
    EXPECT_TRUE(Logged("Start building level #89"));
    EXPECT_NE(PrefStore::Instance().Path(), realStore);
    // The 12 coins are in the player's store; reading 0 shows that the play-test has one of its
    // own.
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 0);
    EXPECT_EQ(GameData::GetCurrentRoomNumber(), 89);
    EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
    // The room stands as drawn: the cells at the game's places, the theme's light.
    auto* builder = scene().FindObjectOfType<LevelBuilderGame>();
    ASSERT_TRUE(builder && builder->Finished());
    GameObject* enemy = scene().Find("EnemyMoveLineAndShot");
    ASSERT_TRUE(enemy);
    // Cell {2, 5} has its middle at 2.5 - 5.5 = -3 and 5.5 - 3.5 = 2. The wide tolerance leaves
    // room for an enemy that has already begun to act.
    EXPECT_NEAR(enemy->transform().Position().x, -3.0f, 0.3f);
    EXPECT_NEAR(enemy->transform().Position().z, 2.0f, 0.3f);
    EXPECT_TRUE(scene().Find("Box"));
    EXPECT_TRUE(scene().Find("DirectionLightStorehouse"));
    EXPECT_TRUE(scene().Find("PlayTestBannerText"));
    // The path is copied while the play-test object exists, because its scene is gone when the
    // folder's removal is checked.
    const std::string folder = scene().FindObjectOfType<LevelEditorPlayTest>()->Folder();
    EXPECT_TRUE(std::filesystem::exists(folder));

    Press(LevelEditorPlayTest::ReturnKey);
    Frames(2);
    ASSERT_EQ(_runtime->ActiveSceneName(), "LevelEditorScene");
    EXPECT_FALSE(LevelEditorPlayTest::Running());
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(PrefStore::Instance().Path(), realStore);
    EXPECT_EQ(PrefStore::Instance().GetInt("Coins"), 12);
    // The room's coordinates were written only to the play-test's store, so the player does not
    // wake up in room 89.
    EXPECT_FALSE(PrefStore::Instance().HasKey("room-x"));
    EXPECT_EQ(Resources::LevelsOverride(), "");
    EXPECT_EQ(ReadLevelText("89"), shipped);

    // The edits, the selection and the room are as they were.
    EXPECT_EQ(Editor().Cells().At({2, 5}), (LevelCell{T::EnemyMoveLineAndShot, 90}));
    EXPECT_EQ(Editor().Cells().At({8, 1}), (LevelCell{T::Box, 0}));
    EXPECT_EQ(Editor().Level().theme, LevelTheme::Storehouse);
    EXPECT_EQ(Editor().SelectedCell(), T::Box);
    EXPECT_EQ(Editor().CurrentList(), LevelEditorController::ArrayObjectsType::Boxes);
    EXPECT_EQ(Editor().RoomNumber(), 89);
    ASSERT_TRUE(Builder().ShownAt({2, 5}));
    EXPECT_EQ(Builder().ShownAt({2, 5})->Name(), "EnemyMoveLineAndShot");
    // Back in the editor the enemy is a still display object again, not the one that was just
    // played.
    EXPECT_TRUE(Builder().ShownAt({2, 5})->GetComponentsInChildren<EnemyController>(true).empty());

    // The room is known now: the key plays at once.
    Press(LevelEditorController::PlayTestKey);
    Frames(2);
    EXPECT_EQ(_runtime->ActiveSceneName(), "GameScene");
    EXPECT_EQ(GameData::GetCurrentRoomNumber(), 89);
}

TEST_F(LevelEditorPlayTestTest, OnlyWorldRoomsArePlayTested) {
    Open();
    EXPECT_FALSE(Editor().PlayTest(36));
    EXPECT_FALSE(Editor().PlayTest(0));
    // A scene change that had been requested would take effect within these frames. 36 is a gap
    // inside the range and 0 lies below it.
    Frames(2);
    EXPECT_EQ(_runtime->ActiveSceneName(), "LevelEditorScene");
    EXPECT_FALSE(LevelEditorPlayTest::Running());
    EXPECT_TRUE(LoggedError("Room 36 is not a room of the world"));
}

}  // namespace
}  // namespace hw::editor
