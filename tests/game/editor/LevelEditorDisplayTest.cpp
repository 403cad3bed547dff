// The editor's display: still objects from the game's templates, the colour grid, and where a
// click on the screen lands.

#include <map>

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/AttackController.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/EnemyController.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/editor/LevelEditorCellController.h"
#include "game/editor/LevelGrid.h"
#include "tests/game/editor/EditorFixture.h"

namespace hw::editor {
namespace {

using T = LevelObjectType;
using LevelEditorDisplayTest = EditorFixture;

// Each enemy or turret type with a template is shown once, and a tagged hero stands in the scene
// while frames run. A shown object passes if its meshes are still there, its combat components are
// gone from the whole hierarchy, and its place and yaw have not changed.
TEST_F(LevelEditorDisplayTest, EnemiesOnDisplayKeepNoBehaviourAnywhereInTheirHierarchy) {
    Open();
    // A hero to provoke them: living enemies would turn, walk, shoot and leap at it.
    GameObject* hero = scene().CreateObject("Hero");
    hero->SetTag("Player");
    hero->transform().SetPosition({0, 0, 0});

    std::map<T, Vec3> placed;
    int x = 0;
    for (T type : LevelEditorController::ObjectsOf(LevelEditorController::ArrayObjectsType::Enemies)) {
        if (!_runtime->HasTemplate(LevelObjectTypeName(type))) continue;
        // The first eleven types fill row 0, the next eleven row 6: x = 12 gives cell {1, 6}. A
        // 23rd type would come back to {0, 6}, a cell already in use, and the positions kept in
        // placed would no longer belong to separate cells.
        GameObject* shown = Builder().BuildCell({x % 11, x < 11 ? 0 : 6}, {type, 0});
        ASSERT_TRUE(shown) << LevelObjectTypeName(type);
        placed[type] = shown->transform().Position();
        x += 1;
    }
    // Without this floor a catalogue that registered nothing would skip every type, and the loop
    // over placed would pass with nothing checked.
    ASSERT_GE(placed.size(), 5u) << "the catalogue's enemies and turrets are there to show";
    int stripped = 0;
    // rfind with position 0 matches only at the start of the line. The prefix is 34 characters
    // long, so substr(34) begins at the number; a change to the logged wording has to change both.
    for (const std::string& line : _log.Infos())
        if (line.rfind("Removing object monobehs. Count = ", 0) == 0) stripped += std::stoi(line.substr(34));
    EXPECT_GT(stripped, 0);
    // Counted after the last cell is built and before any frame runs, so whatever a leftover
    // behaviour spawns shows up as a higher count.
    const size_t objectsBefore = scene().Objects().size();
    Frames(180);

    for (auto [type, at] : placed) {
        GameObject* shown = nullptr;
        // Objects are looked up again by name, since placed keeps positions and not pointers: one
        // that vanished during the frames fails the test instead of leaving a dangling pointer.
        // The parent check passes over children that carry the same name.
        for (auto& object : scene().Objects())
            if (object->Name() == LevelObjectTypeName(type) && !object->transform().Parent()) shown = object.get();
        ASSERT_TRUE(shown) << LevelObjectTypeName(type);
        const std::string name = LevelObjectTypeName(type);
        EXPECT_TRUE(shown->GetComponentsInChildren<EnemyController>(true).empty()) << name;
        EXPECT_TRUE(shown->GetComponentsInChildren<AttackController>(true).empty()) << name;
        EXPECT_TRUE(shown->GetComponentsInChildren<AttackAbility>(true).empty()) << name;
        EXPECT_TRUE(shown->GetComponentsInChildren<DamageableObject>(true).empty()) << name;
        EXPECT_FALSE(shown->GetComponentsInChildren<MeshRenderer>(true).empty()) << name << " still shows";
        // A body may stay on the object, but it must be kinematic, or gravity would pull the
        // display down.
        for (Rigidbody* body : shown->GetComponentsInChildren<Rigidbody>(true)) EXPECT_TRUE(body->IsKinematic()) << name;
        Vec3 now = shown->transform().Position();
        EXPECT_NEAR(now.x, at.x, 1e-4f) << name;
        EXPECT_NEAR(now.y, at.y, 1e-4f) << name << " neither falls nor leaps";
        EXPECT_NEAR(now.z, at.z, 1e-4f) << name;
        EXPECT_NEAR(shown->transform().Yaw(), 0.0f, 1e-3f) << name << " does not turn to the hero";
    }
    // Fewer objects are accepted, because only an increase would mean that something on display
    // had acted.
    EXPECT_LE(scene().Objects().size(), objectsBefore) << "nothing was shot, thrown or spawned";
}

TEST_F(LevelEditorDisplayTest, EveryPlacedCellCanBeSeenEvenWhenItsTemplateShowsNothing) {
    Open();
    struct Case {
        T type;
        const char* mark;  // the child that makes it visible, if the editor adds one
    };
    // The two null marks belong to types whose own template already has a mesh. The other two
    // would be invisible, and so impossible to find on the grid, without the added child.
    const Case cases[] = {
        {T::LowBlock, nullptr},
        {T::SpawnPoint, "EditorMark"},  // an empty object in the game
        {T::FloorHole, "EditorMark"},   // the missing floor
        {T::ShelfWide, nullptr},
    };
    int x = 0;
    for (const Case& c : cases) {
        GameObject* shown = Builder().BuildCell({x++, 1}, {c.type, 90});
        ASSERT_TRUE(shown) << LevelObjectTypeName(c.type);
        EXPECT_EQ(shown->Name(), LevelObjectTypeName(c.type));
        EXPECT_FALSE(shown->GetComponentsInChildren<MeshRenderer>(true).empty()) << LevelObjectTypeName(c.type);
        // A null mark only skips this check; it does not demand that the child is absent.
        if (c.mark) {
            EXPECT_TRUE(shown->transform().Find(c.mark)) << LevelObjectTypeName(c.type);
        }
        EXPECT_NEAR(shown->transform().Yaw(), 90.0f, 1e-3f) << LevelObjectTypeName(c.type);
    }
    // Types that no cell can hold show nothing and leave the cell empty.
    EXPECT_EQ(Builder().BuildCell({5, 5}, {T::Bed, 0}), nullptr);
    // A number cast to the enum takes the same way out as Bed: a null result and an empty cell.
    EXPECT_EQ(Builder().BuildCell({5, 5}, {static_cast<T>(500), 0}), nullptr);
    EXPECT_EQ(Builder().ShownAt({5, 5}), nullptr);
    // Refusing a type is quiet, unlike a cell outside the display, which logs an error.
    EXPECT_TRUE(_log.Errors().empty());
}

// The editor's own light, and no cell's template.
class LevelEditorWithoutTemplatesTest : public EditorFixture {
protected:
    void RegisterContent(Runtime& runtime) override { RegisterLightTemplates(runtime); }
};

// With no template BuildCell still returns an object named after its type, so lookups by name and
// by cell work as usual. It is put together from the children Model and Front, turned like a real
// object, and reported as information, not as an error.
TEST_F(LevelEditorWithoutTemplatesTest, ATypeWhoseTemplateIsNotBuiltYetShowsATurnedStandIn) {
    Open();
    GameObject* shown = Builder().BuildCell({3, 2}, {T::ShelfWide, 90});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name(), "ShelfWide");
    EXPECT_TRUE(shown->transform().Find("Model"));
    EXPECT_TRUE(shown->transform().Find("Front")) << "its nose shows the rotation";
    EXPECT_NEAR(shown->transform().Yaw(), 90.0f, 1e-3f);
    EXPECT_TRUE(Logged("No template for ShelfWide yet: a stand-in shows its cell"));
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(LevelEditorDisplayTest, ClearAndRebuildReplaceEveryShownObject) {
    Open();
    Builder().BuildCell({0, 0}, {T::LowBlock, 0});
    Builder().BuildCell({1, 0}, {T::Box, 0});
    Builder().ClearCells();
    // The scene is searched one frame after the clearing, so that objects whose destruction waits
    // for the end of the frame are gone by then.
    Frames(1);
    EXPECT_EQ(Builder().ShownAt({0, 0}), nullptr);
    EXPECT_EQ(scene().Find("LowBlock"), nullptr);
    EXPECT_EQ(Builder().Width(), 11);  // the grid keeps its size

    LevelData level;
    level.width = 2;
    // Only the width is given: four cells at width 2 make the height of 2 expected below. The
    // first entry is cell {0, 0} and the last is {1, 1}.
    level.cells = {{T::Box, 0}, {T::None, 0}, {T::None, 0}, {T::LowBlock, 0}};
    // This box lies outside the 2 by 2 level that follows. A rebuild that cleared only the cells
    // of the new size would leave it standing, and the count of boxes below would be 2.
    Builder().BuildCell({6, 6}, {T::Box, 0});
    Builder().Build(level);
    Frames(1);
    EXPECT_EQ(Builder().Width(), 2);
    EXPECT_EQ(Builder().Height(), 2);
    EXPECT_EQ(Builder().ShownAt({0, 0})->Name(), "Box");
    EXPECT_EQ(Builder().ShownAt({1, 1})->Name(), "LowBlock");
    int boxes = 0;
    for (auto& object : scene().Objects()) boxes += object->Name() == "Box" ? 1 : 0;
    EXPECT_EQ(boxes, 1) << "the box of the old display is gone";
    // Outside the display: logged, nothing built.
    EXPECT_EQ(Builder().BuildCell({2, 0}, {T::Box, 0}), nullptr);
    EXPECT_TRUE(LoggedError("outside the editor's display"));
}

TEST_F(LevelEditorDisplayTest, AClickOnTheScreenLandsOnTheCellDrawnThere) {
    Open();
    Camera* camera = Camera::Main();
    ASSERT_TRUE(camera);
    EXPECT_NEAR(camera->transform().Forward().y, -1.0f, 1e-5f);  // straight down
    EXPECT_NEAR(camera->transform().Up().z, 1.0f, 1e-5f);        // the Up side at the top
    auto* clickable = scene().FindObjectOfType<LevelClickableGrid>();
    // Cell positions are fractions of the grid and not rounded: the middle of 11 by 7 cells is
    // 5.5, 3.5. This point alone would not reveal a flipped axis, which is why points off the
    // centre follow.
    Vec2 centre = *clickable->CellPosition({ScreenWidth * 0.5f, ScreenHeight * 0.5f});
    EXPECT_NEAR(centre.x, 5.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 3.5f, 1e-3f);

    // The screen point where the camera draws a world point is clicked back to that point, in
    // cell units, everywhere on the grid.
    for (Vec3 world : {Vec3{-5.5f, -0.2f, -3.5f}, Vec3{5.4f, -0.2f, 3.4f}, Vec3{-2.0f, -0.2f, 1.0f}}) {
        Vec3 screen = camera->WorldToScreenPoint(world, ScreenWidth, ScreenHeight);
        // The camera measures screen y from the opposite edge to the pointer, hence the
        // subtraction from ScreenHeight. Left out, a click near the top would land near the
        // bottom.
        Vec2 cell = *clickable->CellPosition({screen.x, ScreenHeight - screen.y});
        // The grid's low corner is at world (-5.5, -3.5), so world (-2, 1) becomes cell position
        // (3.5, 4.5).
        EXPECT_NEAR(cell.x, world.x + 5.5f, 1e-3f);
        EXPECT_NEAR(cell.y, world.z + 3.5f, 1e-3f);
    }

    // A real pointer press on cell (9, 1)'s middle places the selection there.
    Vec3 screen = camera->WorldToScreenPoint({4.0f, -0.2f, -2.0f}, ScreenWidth, ScreenHeight);
    Input& input = _runtime->Service<Input>();
    // The middle of cell (9, 1) is 9.5 - 5.5 = 4 and 1.5 - 3.5 = -2 in the world. Press and
    // release get a frame each, so that the input sees both changes.
    input.ScriptPointer(true, {screen.x, ScreenHeight - screen.y});
    Frames(1);
    input.ScriptPointer(false, {screen.x, ScreenHeight - screen.y});
    Frames(1);
    // Nothing was selected beforehand, so LowBlock is what the editor has selected when it opens.
    EXPECT_EQ(Editor().Cells().At({9, 1}).type, T::LowBlock);
    EXPECT_TRUE(Logged("Position = 9 1"));
}

TEST_F(LevelEditorDisplayTest, TheColourGridDrawsOneSpritePerCellColouredByItsValue) {
    Open();
    GameObject* gridObject = scene().CreateObject("TestGrid");
    auto* grid = gridObject->AddComponent<LevelGrid>();
    // The template is named before BuildClear, which needs it to make the sprites.
    grid->SetCellTemplate("LevelEditorCell");
    grid->BuildClear({3, 2});
    GameObject* cell = grid->CellAt({2, 1});
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->GetComponent<LevelEditorCellController>());
    // A sprite sits in the middle of its cell, index plus 0.5 on both axes, here in the XY plane.
    EXPECT_EQ(cell->transform().Position(), (Vec3{2.5f, 1.5f, 0}));
    EXPECT_EQ(grid->CellAt({3, 0}), nullptr);
    // Read before Build colours anything, since this is the value that a number outside the table
    // must leave in place.
    const Color own = cell->GetComponent<MeshRenderer>()->Material()->Color;

    // The outer list runs over columns and the inner one over rows: cell (1, 0) gets 2 and cell
    // (2, 1) gets 7.
    grid->Build({{0, 1}, {2, 3}, {4, 7}});
    // Looks the cell up on each call, so it reads the right sprite whether Build recolours sprites
    // or makes new ones.
    auto colour = [&](GridPoint at) { return grid->CellAt(at)->GetComponent<MeshRenderer>()->Material()->Color; };
    EXPECT_EQ(colour({0, 0}), Color(1, 1, 1, 1));
    EXPECT_EQ(colour({0, 1}), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(colour({1, 0}), Color(1, 0, 0, 1));
    EXPECT_EQ(colour({1, 1}), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
    EXPECT_EQ(colour({2, 0}), Color(0.6f, 0, 0, 1));
    EXPECT_EQ(colour({2, 1}), own);  // outside the table: the sprite's own colour

    grid->BuildCell({2, 1}, 2);
    EXPECT_EQ(colour({2, 1}), Color(1, 0, 0, 1));
    // A value outside the table leaves the colour as it is: the red of the call before stays, and
    // the sprite's own colour does not come back.
    grid->BuildCell({2, 1}, -1);
    EXPECT_EQ(colour({2, 1}), Color(1, 0, 0, 1));
    EXPECT_EQ(colour({0, 0}), Color(1, 1, 1, 1)) << "each sprite has a colour of its own";
    grid->BuildCell({9, 9}, 1);  // no such sprite: nothing

    grid->ClearCells();
    Frames(1);
    EXPECT_EQ(grid->CellAt({0, 0}), nullptr);
    EXPECT_TRUE(gridObject->transform().Children().empty());
}

}  // namespace
}  // namespace hw::editor
