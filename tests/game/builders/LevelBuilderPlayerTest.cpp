/*
 * Drives the level builder of an entered room through its placing and removing calls, then checks
 * two results: the live grid and the record GameData keeps for room 88. The tests enter the room
 * first, because the helpers read the builder out of the loaded scene. A successful build saves
 * the grid and a refused one does not, while a removal saves whether or not it found anything.
 */
#include "game/builders/LevelBuilderPlayer.h"

#include "game/state/GameData.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

// Room 88 of the fixture levels: the spawn point at cell (5, 3), a floor hole at (8, 5).
class LevelBuilderPlayerTest : public RoomFixture {
protected:
    LevelBuilderPlayer& Player() { return *scene().FindObjectOfType<LevelBuilderPlayer>(); }
    // StartPosition is the world place of cell (0, 0), with its y standing for world z. Cells are
    // one unit wide, so (2, 2) lies two units along x and z from it.
    Vec3 CentreOf(GridPoint cell) {
        Vec2 start = Player().StartPosition;
        return {start.x + static_cast<float>(cell.x), 0, start.y + static_cast<float>(cell.y)};
    }
    std::optional<LevelPlayerData> Saved() { return GameData::LoadLevelPlayerData(88); }
};

TEST_F(LevelBuilderPlayerTest, PlacingOnAFreeCellBuildsThereAndSavesTheWholeGrid) {
    Enter({3, 0});
    const GridPoint free{2, 2};
    ASSERT_EQ(Player().Cells().At(free).type, LevelObjectType::None);
    // Anywhere inside the cell's square lands on its centre.
    Vec3 at = CentreOf(free) + Vec3{0.4f, 0, -0.45f};
    // Offsets of 0.4 and -0.45 stay under half a cell, so the point still belongs to (2, 2).
    ASSERT_TRUE(Player().TryBuildCellOnWorldCoordinates(at, {LevelObjectType::Box, 90}));
    GameObject* box = Player().ObjectAt(free);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->transform().Position().x, CentreOf(free).x, 1e-4f);
    EXPECT_NEAR(box->transform().Position().z, CentreOf(free).z, 1e-4f);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->cells.size(), 77u);
    // Cells are stored column by column, seven to a column: (2, 2) is index 16 and (5, 3) is index
    // 38.
    EXPECT_EQ(saved->cells[2 * 7 + 2], (LevelCell{LevelObjectType::Box, 90}));
    EXPECT_EQ(saved->cells[5 * 7 + 3].type, LevelObjectType::SpawnPoint) << "the level's own cells are in it";
}

TEST_F(LevelBuilderPlayerTest, TakenCellsRefuseNothingElseChanges) {
    Enter({3, 0});
    for (GridPoint taken : {GridPoint{5, 3}, GridPoint{8, 5}}) {  // the spawn point, a floor hole
        const LevelObjectType before = Player().Cells().At(taken).type;
        EXPECT_FALSE(Player().TryBuildCellOnWorldCoordinates(CentreOf(taken), {LevelObjectType::Box, 0}));
        EXPECT_EQ(Player().Cells().At(taken).type, before);
    }
    EXPECT_FALSE(Player().TryBuildCellOnWorldCoordinates(CentreOf({20, 2}), {LevelObjectType::Box, 0})) << "outside the room";
    // Cell (2, 2) is free, which leaves the missing template as the reason for the refusal.
    EXPECT_FALSE(Player().TryBuildCellOnWorldCoordinates(CentreOf({2, 2}), {LevelObjectType::MedicalKit, 0}))
        << "an item without a template is not placed (so the caller keeps it)";
    EXPECT_EQ(Player().Cells().At({2, 2}).type, LevelObjectType::None);
    EXPECT_FALSE(Saved()) << "a refusal saves nothing";
}

TEST_F(LevelBuilderPlayerTest, RemovingFreesTheCellOnceAndAlwaysSaves) {
    Enter({3, 0});
    GameObject* spawn = Player().ObjectAt({5, 3});
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(Player().RemoveObject(spawn));
    EXPECT_FALSE(Player().RemoveObject(spawn)) << "a second time finds nothing";
    Frames(1);
    EXPECT_EQ(Player().Cells().At({5, 3}).type, LevelObjectType::None);
    EXPECT_EQ(scene().FindWithTag("SpawnPoint"), nullptr);
    EXPECT_TRUE(Player().TryBuildCellOnWorldCoordinates(CentreOf({5, 3}), {LevelObjectType::LowBlock, 0}))
        << "a freed cell takes a new object";

    // An empty record replaces the one saved by the build above, so the 77 cells read below must
    // come from the failed removal.
    GameData::SaveLevelPlayerData(88, {});
    EXPECT_FALSE(Player().RemoveObject(Hero())) << "never built from the grid";
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->cells.size(), 77u) << "the unchanged grid is saved all the same";
    EXPECT_EQ(saved->cells[5 * 7 + 3].type, LevelObjectType::LowBlock);
}

}  // namespace
}  // namespace hw
