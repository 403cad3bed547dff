#include "game/builders/LevelBuilderGame.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <functional>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/PlayerController.h"
#include "game/content/FloorPieces.h"
#include "game/platform/SceneFader.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/room/DoorController.h"
#include "game/room/UsableObjectController.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

using LevelBuilderGameTest = RoomFixture;

int ActivePlates(GameObject& quad) {
    int count = 0;
    for (Transform* plate : quad.transform().Find("floor")->Children()) count += plate->gameObject().ActiveSelf() ? 1 : 0;
    return count;
}

TEST_F(LevelBuilderGameTest, QuadRoomHidesThePlateUnderItsHoleAndPlacesTheHeroAtTheSpawnPoint) {
    Enter({3, 0});  // room 88
    ASSERT_TRUE(Builder().Finished());
    EXPECT_TRUE(Logged("Start building level #88"));
    EXPECT_TRUE(Logged("Room number = 88"));
    EXPECT_EQ(Builder().LastFloorScan().Mode(), FloorMode::Quad);

    GameObject* quad = scene().Find("FloorQuad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(ActivePlates(*quad), 76);
    // The hole at (8, 5): plate 66 + 8 - 55 = 19.
    EXPECT_FALSE(quad->transform().Find("floor")->Find("plate_floor.019")->gameObject().ActiveSelf());
    EXPECT_EQ(scene().Find("DownFloor"), nullptr);

    GameObject* hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->CompareTag("Player"));
    Vec3 at = hero->transform().Position();
    EXPECT_NEAR(at.x, 0, 0.05f);  // spawn cell (5, 3) is the centre
    EXPECT_NEAR(at.z, 0, 0.05f);
    EXPECT_NEAR(at.y, 0, 0.05f);  // landed on the plates' top
}

TEST_F(LevelBuilderGameTest, WideRoomLiesOnAQuadOfItsOwnWidthWithAPlateUnderEveryCell) {
    Enter({1, 7});  // room 2, WideA 22 x 7: holes at (0, 0), (11, 1) and (21, 6)
    ASSERT_EQ(Builder().LastFloorScan().Mode(), FloorMode::Quad);
    EXPECT_EQ(scene().Find("FloorQuad"), nullptr);
    GameObject* quad = scene().Find("FloorQuadDoubleWidth");
    ASSERT_TRUE(quad);

    // Every plate is named after the cell it lies under, and each cell has one.
    Transform* floor = quad->transform().Find("floor");
    std::set<std::string> names;
    for (Transform* plate : floor->Children()) names.insert(plate->gameObject().Name());
    EXPECT_EQ(floor->ChildCount(), 22 * 7);
    EXPECT_EQ(names.size(), 22u * 7u);
    for (int x = 0; x < 22; ++x) {
        for (int z = 0; z < 7; ++z) {
            Transform* plate = floor->Find(FloorPlan::PlateName(132 + x - 22 * z));
            ASSERT_TRUE(plate) << x << ", " << z;
            EXPECT_NEAR(plate->Position().x, x + 0.5f - 11, 0.01f) << x << ", " << z;
            EXPECT_NEAR(plate->Position().z, z + 0.5f - 3.5f, 0.01f) << x << ", " << z;
            bool hole = (x == 0 && z == 0) || (x == 11 && z == 1) || (x == 21 && z == 6);
            EXPECT_EQ(plate->gameObject().ActiveSelf(), !hole) << x << ", " << z;
        }
    }
}

TEST_F(LevelBuilderGameTest, SixOwnFloorCellsBuildPiecesOverTheLowerGround) {
    Enter({5, 0});  // room 90: six holes and a turret between two of them
    EXPECT_EQ(Builder().LastFloorScan().Mode(), FloorMode::Pieces);
    EXPECT_EQ(scene().Find("FloorQuad"), nullptr);
    EXPECT_NE(scene().Find("DownFloor"), nullptr);
    const std::vector<PlacedFloorPiece>& pieces = Builder().LastFloorPieces();
    int plain = 0;
    for (const PlacedFloorPiece& piece : pieces) plain += piece.type == LevelObjectType::Floor ? 1 : 0;
    // 77 cells less 7 holes less the turret's own piece.
    EXPECT_EQ(plain, 77 - 7 - 1);
    ASSERT_EQ(pieces.size(), 77u - 7u);
    // The turret at (5, 3) has a hole east (6, 3) only.
    auto cube = std::find_if(pieces.begin(), pieces.end(), [](const PlacedFloorPiece& p) { return p.type == LevelObjectType::FloorCube3; });
    ASSERT_NE(cube, pieces.end());
    EXPECT_NEAR(cube->yaw, 90, 0.01f);
    EXPECT_NEAR(cube->position.x, 0.5f + 5 - 5.5f, 0.01f);
    EXPECT_NEAR(cube->position.z, 0.5f + 3 - 3.5f, 0.01f);
    // Pieces never move: they are one object drawn with the room's static batches, not one
    // object and one call each.
    EXPECT_EQ(scene().Find("Floor"), nullptr);
    GameObject* laid = scene().Find(FloorPiecesName);
    ASSERT_TRUE(laid);
    ASSERT_TRUE(laid->transform().Parent());
    EXPECT_EQ(laid->transform().Parent()->gameObject().Name(), "LevelRoot");
    auto* renderer = laid->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_NE(renderer->Batch(), nullptr);
}

// The cells whose floor a renderer shows: the centres of its upward faces at the floor's level.
void AddShownFloorCells(const MeshRenderer& renderer, std::set<std::pair<int, int>>& cells) {
    const Mesh& mesh = *renderer.Mesh();
    const Mat4 world = Mat4::Of(renderer.transform());
    for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
        const Vec3 a = world.MultiplyPoint(mesh.Positions[mesh.Indices[i]]);
        const Vec3 b = world.MultiplyPoint(mesh.Positions[mesh.Indices[i + 1]]);
        const Vec3 c = world.MultiplyPoint(mesh.Positions[mesh.Indices[i + 2]]);
        if (Vec3::Cross(b - a, c - a).y <= 0 || std::fabs(a.y) > 0.01f || std::fabs(b.y) > 0.01f || std::fabs(c.y) > 0.01f)
            continue;
        const Vec3 centre = (a + b + c) * (1.0f / 3.0f);
        cells.insert({static_cast<int>(std::floor(centre.x + 5.5f)), static_cast<int>(std::floor(centre.z + 3.5f))});
    }
}

// The floor is stood on exactly where it shows: at the centre of every cell a ray down meets
// the floor's top where a plate or a piece is drawn, and falls through where none is, in a
// quad room with a hole and in a room of pieces with holes among them. The cells' plates stand
// as a few long boxes, not one collider per cell.
TEST_F(LevelBuilderGameTest, TheFloorIsStoodOnWhereItShowsAndIsAFewLongBoxes) {
    for (GridPoint room : {GridPoint{3, 0}, GridPoint{5, 0}}) {  // rooms 88 and 90, 11 x 7
        Enter(room);
        std::set<std::pair<int, int>> drawn;
        for (auto& object : scene().Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            const std::string& name = object->Name();
            const bool pieces = name == FloorPiecesName || name.rfind("FloorCube", 0) == 0;
            const bool plate = name.rfind("plate_floor.", 0) == 0;
            if (pieces || plate)
                if (auto* renderer = object->GetComponent<MeshRenderer>()) AddShownFloorCells(*renderer, drawn);
        }
        ASSERT_GT(drawn.size(), 60u) << room.x;
        PhysicsWorld& physics = _runtime->Service<PhysicsWorld>();
        for (int x = 0; x < 11; ++x) {
            for (int z = 0; z < 7; ++z) {
                RaycastHit hit;
                const bool stood = physics.Raycast({x - 5.0f, 1, z - 3.0f}, Vec3::Down(), 2, Layers::FloorMask, true, hit) &&
                                   std::fabs(hit.Point.y) < 0.01f;
                EXPECT_EQ(stood, drawn.count({x, z}) == 1) << "room " << room.x << ", cell " << x << ", " << z;
            }
        }
        int floorColliders = 0;
        for (auto& object : scene().Objects())
            if (object->ActiveInHierarchy() && object->Layer() == Layers::Floor)
                for (BoxCollider* box : object->GetComponents<BoxCollider>()) floorColliders += box->Enabled() ? 1 : 0;
        EXPECT_LT(floorColliders, 20) << "room " << room.x;
    }
}

TEST_F(LevelBuilderGameTest, HiddenChestStandsOnAnActivatableFloor) {
    Enter({6, 0});  // room 91
    GameObject* floor = scene().Find("ActivatableFloor");
    ASSERT_TRUE(floor);
    Transform* hatchFloor = floor->transform().Find("hatch")->Find("hatch_floor");
    ASSERT_EQ(hatchFloor->ChildCount(), 1);
    EXPECT_EQ(hatchFloor->GetChild(0)->gameObject().Name(), "ChestSword");
    EXPECT_TRUE(Room().ObjectsLocked);
}

TEST_F(LevelBuilderGameTest, BoxBecomesBoxWithHealthOnceTheStoryMovedOn) {
    PrefStore::Instance().SetInt("StorylineProgress", 1);
    Enter({8, 0});  // room 93
    EXPECT_NE(scene().Find("BoxWithHealth"), nullptr);
    EXPECT_EQ(scene().Find("Box"), nullptr);
}

TEST_F(LevelBuilderGameTest, DoorsGetDestinationsLocksAndJoinTheController) {
    Enter({3, 0});  // 88: Right open, Up room-locked, Left enemy-locked
    RoomController& room = Room();
    ASSERT_EQ(room.Doors.size(), 3u);
    // Set-up order: up, right, down, left.
    EXPECT_EQ(room.Doors[0]->DestinationRoomCoordinate, GridPoint(3, 1));
    EXPECT_EQ(room.Doors[0]->DoorStatus, DoorStatus::RoomLocked);
    EXPECT_EQ(room.Doors[1]->DestinationRoomCoordinate, GridPoint(4, 0));
    EXPECT_EQ(room.Doors[1]->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(room.Doors[2]->DestinationRoomCoordinate, GridPoint(2, 0));
    EXPECT_EQ(room.Doors[2]->DoorStatus, DoorStatus::EnemiesLocked);
    // The down side has no door: a wall piece stands there.
    EXPECT_NE(scene().Find("EmptyDoorPlace"), nullptr);
}

TEST_F(LevelBuilderGameTest, ADoorsStaticFrameDrawsWithTheRoomWhileItsLeafStaysItsOwn) {
    Enter({3, 0});  // 88: three doors
    RoomController& room = Room();
    ASSERT_FALSE(room.Doors.empty());
    for (const auto& controller : room.Doors) {
        GameObject& door = controller->gameObject();
        int batched = 0;
        for (MeshRenderer* renderer : door.GetComponentsInChildren<MeshRenderer>()) {
            const bool still = renderer->gameObject().IsStatic();
            EXPECT_EQ(renderer->Batch() != nullptr, still) << renderer->gameObject().Name();
            batched += still ? 1 : 0;
        }
        EXPECT_GE(batched, 4) << "posts, lintel and threshold";
        Transform* leaf = door.transform().Find("Leaf");
        ASSERT_TRUE(leaf);
        MeshRenderer* panel = leaf->gameObject().GetComponentInChildren<MeshRenderer>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Batch(), nullptr) << "the leaf moves";
    }
}

// Every door place wears the room's theme like its walls: an empty one is plain wall, a door's
// frame is the theme's trim; on the camera's side a door place is as low as the wall there.
TEST_F(LevelBuilderGameTest, DoorPlacesWearTheRoomsThemeAndStayLowOnTheCamerasSide) {
    for (auto [room, theme] : {std::pair{GridPoint{3, 0}, LevelTheme::Storehouse}, std::pair{GridPoint{4, 0}, LevelTheme::Garden}}) {
        SCOPED_TRACE(static_cast<int>(theme));
        Enter(room);  // 88 (Storehouse) and 89 (Garden): no door on the down side
        const auto surface = Builder().GetThemeMaterial(theme);
        const auto trim = Builder().GetThemeTrimMaterial(theme);
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(trim, nullptr);
        EXPECT_NE(surface, Builder().GetThemeMaterial(LevelTheme::None)) << "not the default look";
        GameObject* empty = nullptr;
        for (auto& object : scene().Objects())
            if (object->Name() == "EmptyDoorPlace" && object->transform().Position().z < 0) empty = object.get();
        ASSERT_NE(empty, nullptr) << "the down side's wall piece";
        std::set<const Material*> emptyLooks;
        for (MeshRenderer* r : empty->GetComponentsInChildren<MeshRenderer>(true)) emptyLooks.insert(r->Material().get());
        EXPECT_EQ(emptyLooks, (std::set<const Material*>{surface.get(), trim.get()})) << "wall and its trim, nothing else";
        // The down side faces the camera: its wall piece is the low one, and only that one is
        // built; the others stand tall.
        EXPECT_EQ(empty->transform().Find("Tall"), nullptr);
        ASSERT_TRUE(empty->transform().Find("Low"));
        EXPECT_TRUE(empty->transform().Find("Low")->gameObject().ActiveSelf());
        for (auto& object : scene().Objects()) {
            if (object->Name() == "EmptyDoorPlace" && object.get() != empty) {
                ASSERT_TRUE(object->transform().Find("Tall"));
                EXPECT_TRUE(object->transform().Find("Tall")->gameObject().ActiveSelf());
                EXPECT_EQ(object->transform().Find("Low"), nullptr);
            }
        }
        bool framed = false;
        for (auto& object : scene().Objects())
            if (object->Name() == "Door")
                for (MeshRenderer* r : object->transform().Find("Frame")->gameObject().GetComponentsInChildren<MeshRenderer>(true))
                    framed = framed || r->Material() == trim;
        EXPECT_TRUE(framed) << "door frames in the theme's trim";
    }
}

TEST_F(LevelBuilderGameTest, HeroArrivesBesideTheOppositeDoorFacingIn) {
    Enter({4, 0}, {1, 0});  // walked right into 89
    GameObject* hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_NEAR(hero->transform().Position().x, -5, 0.05f);
    EXPECT_NEAR(hero->transform().Position().z, 0, 0.05f);
    EXPECT_NEAR(hero->transform().Find("Body")->Yaw(), 90, 0.5f);

    Enter({7, 0}, {0, 1});  // WideB room 92, walked up
    hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_NEAR(hero->transform().Position().x, -5.5f, 0.05f);
    EXPECT_NEAR(hero->transform().Position().z, -3, 0.05f);
}

TEST_F(LevelBuilderGameTest, SavedSpecialDoorIsLockedAgain) {
    WorldData& world = WorldData::GetWorld();
    world.specialDoors.push_back(DoorData({3, 0}, {4, 0}, DoorStatus::LockedSilver));
    world.Save();
    Enter({3, 0});
    DoorController* right = Room().Doors[1].Get();
    ASSERT_TRUE(right);
    EXPECT_EQ(right->DoorStatus, DoorStatus::LockedSilver);
    ASSERT_TRUE(right->LockedCollider());
    auto* usable = right->LockedCollider()->GetComponent<UsableObjectController>();
    ASSERT_TRUE(usable);
    EXPECT_EQ(usable->Type, LevelObjectType::LockedSilverDoor);
}

// Room 13: a puzzle ball at (2, 3), a chest at (4, 1) hidden under a hatch, a hidden door up and
// a plain door right, no spawn point.
class PuzzleRoomTest : public RoomFixture {
protected:
    void EnterPuzzleRoom() {
        // The ball's own template is not what these builds are about; any object on the cell serves.
        const std::string ball = LevelObjectTypeName(LevelObjectType::PuzzleBall);
        if (!_runtime->HasTemplate(ball)) _runtime->RegisterTemplate(ball, [ball](Scene& s) { return s.CreateObject(ball); });
        Enter({0, 6});
    }
};

TEST_F(PuzzleRoomTest, BuildsPiecesPuzzleHatchesAndTheBallOnItsOwnFloor) {
    EnterPuzzleRoom();
    ASSERT_TRUE(Builder().Finished());

    EXPECT_TRUE(Builder().LastFloorScan().puzzleRoom);
    EXPECT_EQ(Builder().LastFloorScan().Mode(), FloorMode::Pieces);
    EXPECT_EQ(scene().Find("FloorQuad"), nullptr);
    EXPECT_NE(scene().Find("DownFloor"), nullptr);
    EXPECT_EQ(Builder().LastFloorPieces().size(), 77u - 2u);  // neither the ball's cell nor the hatch gets a piece
    EXPECT_NE(scene().Find(FloorPiecesName), nullptr);

    EXPECT_EQ(scene().Find("ActivatableFloor"), nullptr);
    GameObject* hatch = scene().Find("ActivatableFloorPuzzle");
    ASSERT_TRUE(hatch);
    EXPECT_NEAR(hatch->transform().Position().x, -1, 0.01f);
    EXPECT_NEAR(hatch->transform().Position().z, -2, 0.01f);
    Transform* hatchFloor = hatch->transform().Find("hatch")->Find("hatch_floor");
    ASSERT_EQ(hatchFloor->ChildCount(), 1);
    EXPECT_EQ(hatchFloor->GetChild(0)->gameObject().Name(), "ChestSword");
    EXPECT_NEAR(hatchFloor->GetChild(0)->LocalEulerAngles().y, 90, 0.01f);

    // The ball and a puzzle floor share the ball's cell.
    for (const char* name : {"PuzzleBall", "PuzzleFloor"}) {
        GameObject* object = scene().Find(name);
        ASSERT_TRUE(object) << name;
        EXPECT_NEAR(object->transform().Position().x, -3, 0.01f) << name;
        EXPECT_NEAR(object->transform().Position().z, 0, 0.01f) << name;
    }

    // No spawn point and no way in: the hero lands at the centre.
    GameObject* hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_NEAR(hero->transform().Position().x, 0, 0.01f);
    EXPECT_NEAR(hero->transform().Position().z, 0, 0.01f);
    EXPECT_NEAR(hero->transform().Position().y, 0, 0.05f);
}

// Each room laid piece by piece shows its own pieces, also when its merged look is the one
// kept from an earlier visit: 90, the puzzle room 13, then 90 again.
TEST_F(PuzzleRoomTest, EveryLayoutOfPiecesShowsItsOwnCells) {
    auto shownAndLaid = [this] {
        std::set<std::pair<int, int>> shown, laid;
        GameObject* pieces = scene().Find(FloorPiecesName);
        if (pieces) AddShownFloorCells(*pieces->GetComponent<MeshRenderer>(), shown);
        for (const PlacedFloorPiece& piece : Builder().LastFloorPieces())
            laid.insert({static_cast<int>(std::floor(piece.position.x + 5.5f)), static_cast<int>(std::floor(piece.position.z + 3.5f))});
        return std::make_pair(shown, laid);
    };
    Enter({5, 0});
    const auto first = shownAndLaid();
    EXPECT_EQ(first.first, first.second);
    EXPECT_EQ(first.second.size(), 77u - 7u);
    EnterPuzzleRoom();
    const auto puzzle = shownAndLaid();
    EXPECT_EQ(puzzle.first, puzzle.second);
    EXPECT_NE(puzzle.second, first.second);
    Enter({5, 0});
    EXPECT_EQ(shownAndLaid(), first);
}

TEST_F(PuzzleRoomTest, HiddenLevelDoorStaysOpenButAHiddenSpecialDoorLocks) {
    WorldData& world = WorldData::GetWorld();
    world.specialDoors.push_back(DoorData({1, 6}, {0, 6}, DoorStatus::Hidden));
    world.Save();
    EnterPuzzleRoom();  // up door hidden in the level, right door plain

    ASSERT_NE(scene().Find("HiddenDoor"), nullptr);
    ASSERT_EQ(Room().Doors.size(), 2u);
    DoorController* up = Room().Doors[0].Get();
    DoorController* right = Room().Doors[1].Get();
    ASSERT_TRUE(up && right);
    EXPECT_EQ(up->DestinationRoomCoordinate, GridPoint(0, 7));
    EXPECT_EQ(up->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(right->DestinationRoomCoordinate, GridPoint(1, 6));
    EXPECT_EQ(right->DoorStatus, DoorStatus::Hidden);
}

// Room 85 has no level file. The map's teleport reloads the scene through the fader, which is
// still showing its loading screen when the builder finds out.
TEST_F(LevelBuilderGameTest, AMissingRoomIsLeftForTheStartRoomInTheSameLoad) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"stored", [this] { Enter({0, 0}); }},
        {"teleport", [this] {
             Enter({3, 0});
             GameData::SetNewRoom({0, 0}, true);
             SceneFader& fader = SceneFader::Instance();
             fader.SetFadeTime(0.2f);
             fader.SetShowLoadingText(false);
             fader.LoadScene("GameScene");
             Frames(70);  // out, the loading screen, and in
         }},
    };
    for (const auto& [way, enter] : ways) {
        _log.Clear();
        enter();
        EXPECT_TRUE(LoggedError("room #85")) << way;
        EXPECT_TRUE(Logged("Start building level #88")) << way;
        EXPECT_FALSE(Logged("SceneFader: ignoring 'GameScene' while 'GameScene' loads")) << way;
        EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(3, 0)) << way;
        EXPECT_EQ(GameData::GetRoomTransitionDirection(), GridPoint(0, 0)) << way;
        EXPECT_TRUE(Builder().Finished()) << way;
        EXPECT_NE(Hero(), nullptr) << way;
        EXPECT_FALSE(GameData::GetWorldFog().world[static_cast<size_t>(WorldGrid::FlatIndex({0, 0}))]) << way;
    }
}

}  // namespace
}  // namespace hw
