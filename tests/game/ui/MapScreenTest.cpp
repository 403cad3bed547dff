/*
 * Checks how a map cell turns a room's exits and open sides into a sprite, a turn and a tint, and
 * when a neighbour makes an unvisited cell count as seen. The cell tests share a fixture that
 * builds a new cell for each test, drive it through its setters and read the result back from the
 * cell and its parts. The neighbour test needs no scene: it fills a map and a table of visited
 * rooms by hand and passes both to a static function.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/ui/MapCellController.h"
#include "game/ui/MapMenuController.h"

namespace hw {
namespace {

using D = Direction;

// A cell with every part of the template, each a plain object.
class MapCellTest : public ::testing::Test {
protected:
    // All parts are children of the cell's root and are handed over through the three setters, so
    // a test can call SetDirections or SetTheme straight away.
    void SetUp() override {
        GameObject* root = scene.CreateObject("MapCell");
        cell = root->AddComponent<MapCellController>();
        auto part = [&](const std::string& name) { return scene.CreateObject(name, &root->transform()); };
        background = part("Background")->AddComponent<UiImage>();
        super = part("SuperBackground")->AddComponent<UiImage>();
        hidden = part("HiddenBackground");
        // Starts switched off, so the dark look can only be seen if SetDirections switches it on.
        hidden->SetActive(false);
        std::array<GameObject*, 4> exits{}, open{};
        for (size_t i = 0; i < 4; ++i) {
            exits[i] = part("Exit" + std::to_string(i));
            open[i] = part("Open" + std::to_string(i));
        }
        cell->SetBackgroundImage(background, exits, open);
        cell->SetSuperBackgroundImage(super);
        cell->SetHiddenBackground(hidden);
    }

    Runtime runtime;
    // Must stay below runtime: members are initialised in declaration order, and this reference is
    // taken from it.
    Scene& scene = runtime.GetScene();
    MapCellController* cell = nullptr;
    UiImage* background = nullptr;
    UiImage* super = nullptr;
    GameObject* hidden = nullptr;
};

// The sprite is held as a pointer to the controller's own static, so a row is matched by address,
// not by content.
struct DirectionsRow {
    D exits, open;
    const MapExitsSprite* sprite;
    float angle;
};

TEST_F(MapCellTest, EveryRowOfBothTablesPicksItsSpriteAndTurnShowingTheExitsItWasGiven) {
    using C = MapCellController;
    // Angles run Down, Right, Up, Left in steps of 90. Right and Down is the corner at 0; turned
    // by 90, Down becomes Right and Right becomes Up, which is the Up and Right row with the same
    // sprite.
    const DirectionsRow rows[] = {
        {D::Down, D::None, &C::_transitions1, 0},
        {D::Right, D::None, &C::_transitions1, 90},
        {D::Up, D::None, &C::_transitions1, 180},
        {D::Left, D::None, &C::_transitions1, 270},
        {D::Up | D::Right | D::Down | D::Left, D::None, &C::_transitions4, 0},
        {D::Up | D::Right | D::Down, D::None, &C::_transitions3, 90},
        {D::Up | D::Right | D::Left, D::None, &C::_transitions3, 180},
        {D::Up | D::Left | D::Down, D::None, &C::_transitions3, 270},
        {D::Left | D::Right | D::Down, D::None, &C::_transitions3, 0},
        {D::Up | D::Right, D::None, &C::_transitions2edge, 90},
        {D::Up | D::Down, D::None, &C::_transitions2, 270},
        {D::Up | D::Left, D::None, &C::_transitions2edge, 180},
        {D::Right | D::Left, D::None, &C::_transitions2, 0},
        {D::Right | D::Down, D::None, &C::_transitions2edge, 0},
        {D::Left | D::Down, D::None, &C::_transitions2edge, 270},
        {D::None, D::Down, &C::_noTransitionWithEmptyDown, 0},
        {D::Up, D::Left, &C::_transitionDownWithEmptyRight, 180},
        {D::Right, D::Left, &C::_transitionLeftWithEmptyRight, 180},
        {D::Down, D::Up, &C::_transitionDownWithEmptyUp, 0},
        {D::Down, D::Right, &C::_transitionDownWithEmptyRight, 0},
        {D::Left, D::Right, &C::_transitionLeftWithEmptyRight, 0},
    };
    // One cell goes through all rows, so each row must also replace whatever the row before it
    // left behind.
    for (const DirectionsRow& row : rows) {
        const std::string which = std::to_string(int(row.exits)) + "/" + std::to_string(int(row.open));
        cell->SetDirections(row.exits, row.open);
        // A wrong sprite ends the test here, while the checks below go on to the next row after a
        // failure.
        ASSERT_EQ(cell->Sprite(), row.sprite) << which;
        EXPECT_EQ(cell->Angle(), row.angle) << which;
        EXPECT_EQ(cell->ShownExits(), row.exits) << which << ": the turned drawing shows the room's own exits";
        EXPECT_EQ(cell->ShownOpenSides(), row.open) << which;
        EXPECT_FALSE(hidden->ActiveSelf()) << which;
    }
}

TEST_F(MapCellTest, NoExitsShowTheDarkLookAndUnknownPairsKeepTheLookTheCellHad) {
    cell->SetDirections(D::None, D::None);
    EXPECT_TRUE(hidden->ActiveSelf());
    EXPECT_FALSE(background->gameObject().ActiveSelf());
    EXPECT_FALSE(super->gameObject().ActiveSelf());

    // Gives the cell a known look first; without it, an ignored pair could not be told from one
    // that was applied.
    cell->SetDirections(D::Left | D::Right, D::None);
    cell->SetDirections(D::Up, D::Down);  // no row for this pair
    EXPECT_EQ(cell->Sprite(), &MapCellController::_transitions2);
    EXPECT_EQ(cell->ShownExits(), D::Left | D::Right);
}

TEST_F(MapCellTest, ThemesTintTheBackground) {
    cell->SetTheme(LevelTheme::None);
    // The tint is read from the image given to SetSuperBackgroundImage, not from the plain
    // background.
    EXPECT_EQ(super->Color, Color(0.64f, 0.86f, 1, 1));
    cell->SetTheme(LevelTheme::Garden);
    EXPECT_EQ(super->Color, cell->_gardenColor);
    cell->SetTheme(LevelTheme::FinalBossDungeon);
    EXPECT_EQ(super->Color, cell->_bossColor);
    cell->SetTheme(LevelTheme::ShootingRange);
    EXPECT_EQ(super->Color, Color::White());
}

// The question mark of an unvisited cell comes only from a neighbour inside the grid.
TEST(MapMenuController, AMarkComesFromAVisitedNeighboursExitAndNeverAcrossAColumnsEnd) {
    GameMap map;
    bool fog[GameMap::Columns][GameMap::Rows] = {};
    // Captures the table by reference, so rooms marked later in the test are seen too.
    auto visited = [&](int x, int y) { return fog[x][y]; };
    // Sets a room's exits and marks it visited in one go, since a mark needs both.
    auto exits = [&](int x, int y, D sides) {
        map.transitions[GameMap::Index(x, y)] = sides;
        fog[x][y] = true;
    };
    // The top room of column 2 leads up; the next index is the bottom of column 3.
    exits(2, 7, D::Up);
    // The two rooms are neighbours by index only: taking index - 1 as the room below would wrongly
    // find the exit up.
    EXPECT_FALSE(MapMenuController::SeenFromNeighbour(map, visited, 3, 0));
    // The bottom room of column 5 leads down; the index before it is the top of column 4.
    exits(5, 0, D::Down);
    // The same trap from the other end, where index + 1 would pass for the room above.
    EXPECT_FALSE(MapMenuController::SeenFromNeighbour(map, visited, 4, 7));

    exits(6, 3, D::Right);
    // Column 6 leads right to column 7, so x grows to the right; the Up case below shows that y
    // grows upwards.
    EXPECT_TRUE(MapMenuController::SeenFromNeighbour(map, visited, 7, 3));
    EXPECT_FALSE(MapMenuController::SeenFromNeighbour(map, visited, 5, 3)) << "its exit leads the other way";
    exits(8, 2, D::Up);
    EXPECT_TRUE(MapMenuController::SeenFromNeighbour(map, visited, 8, 3));
    // Two exits at once: Down must still be found beside Left, which points off the grid from
    // column 0.
    exits(0, 5, D::Down | D::Left);
    EXPECT_TRUE(MapMenuController::SeenFromNeighbour(map, visited, 0, 4));
    exits(11, 1, D::Left);
    EXPECT_TRUE(MapMenuController::SeenFromNeighbour(map, visited, 10, 1));

    // Written straight into the map, because the helper would also mark the room as visited.
    map.transitions[GameMap::Index(1, 1)] = D::Up;  // an exit, but the room was never visited
    EXPECT_FALSE(MapMenuController::SeenFromNeighbour(map, visited, 1, 2));
    EXPECT_TRUE(MapMenuController::IsLockedRoom(39));
    EXPECT_FALSE(MapMenuController::IsLockedRoom(40));
}

}  // namespace
}  // namespace hw
