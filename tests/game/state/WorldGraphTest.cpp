/*
 * Tests the search that plans a whole playthrough, and the model of a single room's floor, on
 * rooms drawn as text. Sketch turns rows of letters into a level; World gathers a few of these
 * with their special doors and runs the search, which reports whether the final boss's computer
 * can be reached, by what route, and which moves would cut it off. One test plans the shipped
 * world from a saved game. The last two question RoomReach directly about doors, floor zones and
 * ball puzzles.
 */
#include "game/state/WorldGraph.h"

#include <gtest/gtest.h>

#include <map>

#include "game/level/LevelLoader.h"
#include "game/level/RoomReach.h"
#include "game/platform/Resources.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"
#include "tests/game/state/StateFixture.h"
#include "tests/support/LevelSketch.h"

namespace hw {
namespace {

using enum LevelObjectType;
using D = Direction;
using S = DoorStatus;
using test::Sketch;

// Tiny worlds along the bottom row: the start room 88 at (3, 0), 87 left of it, 89 right.
constexpr GridPoint c_88{3, 0}, c_87{2, 0}, c_89{4, 0};

// Eleven cells wide and seven deep, with the hero's spawn point at (5, 3). The first string is the
// far row, z = 6, and the last is z = 0.
const std::vector<std::string> c_Plain{
    "...........", "...........", "...........", ".....@.....", "...........", "...........", "..........."};

// Takes the rows by value, so the shared templates stay unchanged and calls can be nested. Row 6 -
// z turns a cell into a string index: z = 2 is the fifth string. That holds for seven-row rooms,
// and x and z must lie inside, as neither index is checked.
std::vector<std::string> With(std::vector<std::string> rows, int x, int z, char letter) {
    rows[static_cast<std::size_t>(6 - z)][static_cast<std::size_t>(x)] = letter;
    return rows;
}

// Letters that these tests add to the ones Sketch knows by itself, such as 'x' for a trench cell
// and 'b' for a box, which work with an empty map too.
const std::map<char, LevelObjectType> c_Letters{{'K', FinalBossComputer}, {'s', ChestSword},  {'k', ChestSilverKey},
                                                {'r', ChestRocketBoots},  {'B', BombShop},    {'A', LevelButton1},
                                                {'O', TutorialDoorOpener}, {'m', EnemyMelee}};

struct World {
    std::map<int, LevelData> rooms;
    std::vector<DoorData> doors;
    WorldGraph::Result Search() const {
        // The lookup captures its own copy of the rooms, so the graph does not depend on this
        // object. A number without a room gives no value, which is how these small worlds end at
        // their edges.
        auto rooms_ = rooms;
        WorldGraph graph(
            [rooms_](int number) -> std::optional<LevelData> {
                auto it = rooms_.find(number);
                if (it == rooms_.end()) return std::nullopt;
                return it->second;
            },
            doors);
        return graph.Search();
    }
};

// Searches for part of a message, so tests can name the move that matters without repeating the
// whole text.
bool Mentions(const WorldGraph::Result& result, const std::string& text) {
    for (const WorldProblem& problem : result.problems)
        if (problem.text.find(text) != std::string::npos) return true;
    return false;
}

// Room 88 holds one silver key but has two silver doors, and the computer is behind the one to 89.
// Spending the key on 87 loses the game if that room is empty, while a second key there makes up
// for it. The search finishes in both cases, since it needs one winning route, not that all
// choices win.
TEST(WorldGraph, AKeySpentOnTheWrongDoorIsADeadEndUnlessAnotherKeyWaitsBehindIt) {
    struct Case {
        const char* name;
        char in87;  // what waits in the room behind the other silver door
        bool deadEnd;
    };
    for (const Case& c : {Case{"an empty room", '.', true}, Case{"a second key", 'k', false}}) {
        World world;
        world.rooms[88] = Sketch(With(c_Plain, 2, 2, 'k'), c_Letters, {{D::Left, S::Opened}, {D::Right, S::Opened}});
        world.rooms[87] = Sketch(With(c_Plain, 2, 2, c.in87), c_Letters, {{D::Right, S::Opened}});
        world.rooms[89] = Sketch(With(c_Plain, 8, 3, 'K'), c_Letters, {{D::Left, S::Opened}});
        // The sketches call these doors Opened; the locks come from this list, which takes
        // precedence between the two rooms.
        world.doors = {{c_88, c_87, S::LockedSilver}, {c_88, c_89, S::LockedSilver}};
        const WorldGraph::Result result = world.Search();
        EXPECT_TRUE(result.finished) << c.name;
        EXPECT_EQ(Mentions(result, "spend a silver key on the door between rooms 88 and 87, the final boss's computer can no "
                                   "longer be reached"),
                  c.deadEnd)
            << c.name;
        if (c.deadEnd) {
            EXPECT_EQ(result.problems.size(), 1u) << c.name;
        }
    }
}

TEST(WorldGraph, ARoomThatLocksTheHeroInIsADeadEnd) {
    World world;
    world.rooms[88] = Sketch(c_Plain, c_Letters, {{D::Left, S::Opened}, {D::Right, S::Opened}});
    // The computer is in the left room, so the game can be won and the search finishes. The trap
    // on the right is reported as a problem all the same.
    world.rooms[87] = Sketch(With(c_Plain, 2, 2, 'K'), c_Letters, {{D::Right, S::Opened}});
    // Its door back waits for an activation that nothing in the room gives.
    world.rooms[89] = Sketch(c_Plain, c_Letters, {{D::Left, S::RoomLocked}});
    const WorldGraph::Result result = world.Search();
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(Mentions(result, "go from room 88 into room 89, the final boss's computer can no longer be reached"))
        << (result.problems.empty() ? "no problem" : result.problems[0].text);
}

TEST(WorldGraph, EachAbilityOpensWhatWaitsForIt) {
    // The trench fills the row z = 4 from wall to wall, between the hero at z = 3 and the computer
    // at (7, 5), so there is no way round it.
    const std::vector<std::string> trench{
        "...........", ".......K...", "xxxxxxxxxxx", ".....@.....", "...........", "...........", "..........."};
    const std::vector<std::string> shop{
        "...........", "...B.......", "...........", ".....@.....", ".s.........", "...........", "..........."};
    const std::vector<std::string> tutorial{
        "...........", "...........", "...........", ".....@.....", ".s.........", "...........", ".....A...O."};
    struct Case {
        const char* name;
        std::vector<std::string> start, right;
        std::vector<LevelDoor> startDoors;
        std::vector<DoorData> special;
        bool finished;
    };
    const std::vector<LevelDoor> open{{D::Right, S::Opened}};
    // The last field says whether the computer can be reached. Cases come in pairs that differ by
    // one thing, such as the boots or the boxes, so a wrong result points at that ability.
    const Case cases[] = {
        // Rocket boots jump the one-cell trench in front of the computer.
        {"a trench, no boots", trench, c_Plain, open, {}, false},
        {"a trench, boots next door", trench, With(c_Plain, 2, 2, 'r'), open, {}, true},
        // Rubble needs bombs; bombs need coins, which boxes give once a sword breaks them.
        {"rubble, a bomb shop, no boxes", shop, With(c_Plain, 8, 3, 'K'), open, {{c_88, c_89, S::BombLocked}}, false},
        {"rubble, a bomb shop and boxes", With(shop, 8, 5, 'b'), With(c_Plain, 8, 3, 'K'), open,
         {{c_88, c_89, S::BombLocked}}, true},
        // The tutorial: a door locked by the room opens when the sword strikes the button.
        {"the tutorial button", tutorial, With(c_Plain, 8, 3, 'K'), {{D::Right, S::RoomLocked}}, {}, true},
        {"the tutorial button, no sword", With(tutorial, 1, 2, '.'), With(c_Plain, 8, 3, 'K'), {{D::Right, S::RoomLocked}},
         {}, false},
        // Enemies keep their doors shut until a weapon beats them.
        {"enemies, a sword", With(c_Plain, 1, 2, 's'), With(With(c_Plain, 8, 3, 'K'), 4, 4, 'm'), open, {}, true},
    };
    for (const Case& c : cases) {
        World world;
        world.rooms[88] = Sketch(c.start, c_Letters, c.startDoors);
        // Picks out the enemy case by its name. One side is made a std::string because comparing
        // two char pointers would compare addresses, not letters.
        world.rooms[89] = Sketch(c.right, c_Letters, {{D::Left, c.name == std::string("enemies, a sword") ? S::EnemiesLocked : S::Opened}});
        world.doors = c.special;
        const WorldGraph::Result result = world.Search();
        EXPECT_EQ(result.finished, c.finished) << c.name;
        if (!c.finished) {
            EXPECT_TRUE(Mentions(result, "cannot be reached from a new game")) << c.name;
        }
    }
}

// The sword has to come before the button, which opens the doors when struck. Walking from room 88
// to 89 is not listed as a step; it shows only in the change of room number.
TEST(WorldGraph, TheRouteListsWhatTheHeroDoesInOrder) {
    World world;
    world.rooms[88] = Sketch({"...........", "...........", "...........", ".....@.....", ".s.........", "...........",
                              ".....A...O."},
                             c_Letters, {{D::Right, S::RoomLocked}});
    world.rooms[89] = Sketch(With(c_Plain, 8, 3, 'K'), c_Letters, {{D::Left, S::Opened}});
    const WorldGraph::Result result = world.Search();
    ASSERT_TRUE(result.finished);
    std::vector<std::string> steps;
    for (const auto& step : result.route) steps.push_back(std::to_string(step.room) + ": " + step.what);
    EXPECT_EQ(steps, (std::vector<std::string>{"88: open the ChestSword chest", "88: strike the button that opens the doors of room 88",
                                               "89: switch off the final boss's computer"}));
}

// Uses the state fixture because this test reads saved records; the other graph tests build their
// worlds by hand and need no store.
class WorldGraphFromASave : public test::StateFixture {};

TEST_F(WorldGraphFromASave, TheShippedWorldIsPlannedOnFromWhereTheSavedGameStands) {
    Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS);
    // Past the tutorial, in the first bomb shop, with a silver key in hand.
    Store().SetInt("room-x", 1);
    Store().SetInt("room-y", 0);
    // -1 in x means the hero walked left, so he came into (1, 0) from (2, 0).
    Store().SetInt("room-transition-x", -1);
    PlayerData player = GameData::GetDefaultPlayer();
    player.SwordType = 1;
    GameData::SavePlayer(player);
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(88);
    world.ActivateCollectable(88);
    Inventory::CreateInstance().AddItem(SilverKey, 1);

    const WorldGraph::Standing standing = WorldGraph::Standing::FromSave();
    EXPECT_EQ(standing.room, (GridPoint{1, 0}));
    // The gain comes from SwordType being 1. Keys are counted apart from gains, because a key is
    // used up by a door and a sword is not.
    EXPECT_EQ(standing.gains, std::vector<Gain>{Gain::Sword});
    EXPECT_EQ(standing.silverKeys, 1);
    WorldGraph graph([](int room) { return LevelLoader::Load(room); }, world.specialDoors);
    const WorldGraph::Result result = graph.Search(standing);
    // Asserted, not just expected, because back() on an empty route below would be undefined
    // behaviour.
    ASSERT_TRUE(result.finished);
    EXPECT_TRUE(result.problems.empty());
    // The saved hero already has the sword, so a route that fetched it would have been planned
    // from a new game instead.
    for (const auto& step : result.route) EXPECT_NE(step.what, "open the ChestSword chest");
    EXPECT_EQ(result.route.back().what, "switch off the final boss's computer");
}

TEST(RoomReach, DoorsArrivalsAndFloorPiecesFollowTheSizeTypeAndTheHoles) {
    // Door cells of each size type, and where a transition lands.
    const RoomReach standard(Sketch(c_Plain, {}, {}));
    EXPECT_EQ(standard.DoorCell(D::Up), (GridPoint{5, 6}));
    EXPECT_EQ(standard.DoorCell(D::Left), (GridPoint{0, 3}));
    EXPECT_EQ(standard.ArrivalCell({1, 0}), (GridPoint{0, 3})) << "walked right: beside the left door";
    EXPECT_EQ(standard.ArrivalCell({0, 0}), (GridPoint{5, 3})) << "the spawn point";
    // Fourteen rows put the upper door at z = 13. This size type has no right door, which is
    // reported as no value, and a walk upwards arrives at the bottom, (5, 0).
    const RoomReach tall(Sketch(std::vector<std::string>(14, "..........."), {}, {}, LevelSizeType::HightA));
    EXPECT_EQ(tall.DoorCell(D::Up), (GridPoint{5, 13}));
    EXPECT_EQ(tall.DoorCell(D::Right), std::nullopt);
    EXPECT_EQ(tall.ArrivalCell({0, 1}), (GridPoint{5, 0}));
    // The room is two halves of eleven cells, so the middle of the right half is 11 + 5 = 16. The
    // two doors are not above each other, and a walk down arrives at the upper one, in the right
    // half.
    const RoomReach wide(Sketch(std::vector<std::string>(7, std::string(22, '.')), {}, {}, LevelSizeType::WideB));
    EXPECT_EQ(wide.DoorCell(D::Up), (GridPoint{16, 6})) << "over the right half";
    EXPECT_EQ(wide.DoorCell(D::Down), (GridPoint{5, 0})) << "under the left half";
    EXPECT_EQ(wide.ArrivalCell({0, -1}), (GridPoint{16, 6}));

    // A trench splits the floor; the boots join it; a wide block closes its neighbours too.
    const RoomReach trench(Sketch({"...........", "...........", "xxxxxxxxxxx", "..........=", "...........",
                                   "...........", "..........."},
                                  {{'=', LowBlockWide}}, {}));
    // The first flag is having a weapon, which clears boxes, and the second is being able to jump.
    // Zone numbers are compared within one mode, since a change of mode can join zones.
    const RoomMode walk{true, false}, jump{true, true};
    EXPECT_NE(trench.ZoneOf({0, 6}, walk), trench.ZoneOf({0, 0}, walk));
    EXPECT_EQ(trench.ZoneOf({0, 6}, jump), trench.ZoneOf({0, 0}, jump));
    // The wide block is drawn at (10, 3) but covers (9, 3) as well. Cells nobody can stand on have
    // zone -1.
    EXPECT_EQ(trench.ZoneOf({9, 3}, walk), -1) << "beside the wide block";
    EXPECT_EQ(trench.ZoneOf({10, 3}, walk), -1);
    // Boxes stand in the way until a weapon breaks them.
    const RoomReach boxed(Sketch({"...........", "...........", "...........", "bbbbbbbbbbb", "...........",
                                  "...........", "..........."},
                                 {}, {}));
    EXPECT_NE(boxed.ZoneOf({0, 6}, {false, false}), boxed.ZoneOf({0, 0}, {false, false}));
    EXPECT_EQ(boxed.ZoneOf({0, 6}, walk), boxed.ZoneOf({0, 0}, walk));
}

TEST(RoomReach, ABallPuzzleIsSolvedOnlyWhenSomeRollEndsOnTheButton) {
    const std::map<char, LevelObjectType> letters{{'o', PuzzleBall}, {'_', FloorButton}};
    const RoomMode sword{true, false};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool solvable;
    };
    // A pushed ball rolls until something stops it. In the first case a block at x = 9 holds it on
    // the button at x = 8; in the second it rolls on to x = 9. In the third it stops at (7, 4),
    // then rolls down to (7, 1). In the last it would have to be pushed down from (9, 4) by a hero
    // at (9, 5), a pocket closed by blocks on three sides and by the ball itself.
    const Case cases[] = {
        {"a block stops the ball on the button", {"###########", "#.........#", "#.........#", "#.o....._##", "#.........#",
                                                  "#.........#", "###########"}, true},
        {"the ball rolls over the button to the wall", {"###########", "#.........#", "#.........#", "#.o....._.#",
                                                        "#.........#", "#.........#", "###########"}, false},
        {"two rolls: right to a block, then down onto the button", {"###########", "#.........#", "#.o.....#.#",
                                                                    "#.........#", "#.........#", "#......_..#",
                                                                    "###########"}, true},
        {"the only roll onto the button starts from a cell the ball shuts off", {"###########", "#.......#.#",
                                                                                 "#.......o.#", "#.........#",
                                                                                 "#.........#", "#.......#_#",
                                                                                 "###########"}, false},
    };
    for (const Case& c : cases) {
        const RoomReach room(Sketch(c.rows, letters, {}));
        // Collects the zone of each cell that can be stood on, repeats included, so the hero may
        // begin anywhere and the answer does not hang on the door he came by.
        std::vector<int> zones;
        for (int x = 0; x < room.Width(); ++x)
            for (int z = 0; z < room.Height(); ++z)
                if (int zone = room.ZoneOf({x, z}, sword); zone >= 0) zones.push_back(zone);
        EXPECT_EQ(room.BallPuzzleSolvable(zones, sword, false), c.solvable) << c.name;
    }
}

}  // namespace
}  // namespace hw
