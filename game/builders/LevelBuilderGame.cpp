/*
 * Builds the room the player enters. Start() loads the current room's level, or the start room's
 * if that fails, and Build() places floor and cell objects at once. After a physics step a
 * coroutine adds doors, walls, light and hero, hands the room to its RoomController and combines
 * the static meshes. Objects with no static root are remembered from the first stage for that last
 * step, and _finished turns true only at the very end.
 */
#include "game/builders/LevelBuilderGame.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"
#include "game/combat/PlayerController.h"
#include "game/content/FloorPieces.h"
#include "game/content/RoomLooks.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelObjectSets.h"
#include "game/level/LevelObjects.h"
#include "game/level/RoomLayout.h"
#include "game/room/DoorController.h"
#include "game/room/RoomController.h"
#include "game/room/RoomWallMaterialChanger.h"
#include "game/state/GameData.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"

namespace hw {

namespace {
constexpr const char* LevelRootName = "LevelRoot";

// The position of a side in BuildOrder is also its slot in the doorObjects array, so doors are
// stored and looked up through this one function. A direction the order lacks gives -1.
int SideIndex(Direction side) {
    for (size_t i = 0; i < RoomLayout::BuildOrder.size(); ++i)
        if (RoomLayout::BuildOrder[i] == side) return static_cast<int>(i);
    return -1;
}

void SetAllMaterials(GameObject& root, const std::shared_ptr<Material>& material) {
    // Without a material the renderers keep what their template gave them.
    if (!material) return;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>(true)) renderer->SetMaterial(material);
}

bool IsWide(LevelSizeType size) { return size == LevelSizeType::WideA || size == LevelSizeType::WideB; }
}  // namespace

void LevelBuilderGame::Start() {
    // Room comes first, because the load needs its number and the fallback replaces it. CentreOn()
    // must run before Build(), which places by StartPosition. If no level loads, nothing is built
    // and the coroutine never starts.
    Room = GameData::GetCurrentRoom();
    std::optional<LevelData> level = LevelLoader::Load(Room.Number);
    if (!level) level = ReturnFromMissingRoom();
    if (!level) return;
    CentreOn(*level);
    Build(*level);
}

std::optional<LevelData> LevelBuilderGame::ReturnFromMissingRoom() {
    const GridPoint at = Room.Coordinates;
    Log::Error("No level file for room #" + std::to_string(Room.Number) + " at (" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + ")");
    // The move here revealed the room before its file was read; a room that cannot be built
    // stays off the map.
    GameData::CloseWorldFogRoom(at);
    // The start room is the one room every world has; without it there is nothing to go back to.
    if (at == KnownRooms::StartCoordinates) return std::nullopt;
    Log::Error("Returning to the start room");
    // Room is a copy, so it has to be read again after the move; the load below and the later door
    // targets depend on it.
    GameData::SetNewRoom(KnownRooms::StartCoordinates, true);
    Room = GameData::GetCurrentRoom();
    // Built in this very load: the fader is still fading it in (after a door, a teleport or
    // Continue) and would drop a request for another one.
    std::optional<LevelData> start = LevelLoader::Load(Room.Number);
    // The start room is closed on the map for the same reason as the first one, and the empty
    // result makes Start() give up.
    if (!start) {
        Log::Error("No level file for the start room #" + std::to_string(Room.Number));
        GameData::CloseWorldFogRoom(KnownRooms::StartCoordinates);
    }
    return start;
}

void LevelBuilderGame::Build(LevelData& levelData) {
    // Both are reset before the cells are built, because that pass already fills _withStaticParts.
    _finished = false;
    _withStaticParts.clear();
    LevelBuilderBase::Build(levelData);
    // Started after the cells, so the level it receives already holds the boxes that BuildCells()
    // changed.
    StartCoroutine(BuildAfterPhysicsStep(levelData));
}

// The level is taken by value: the coroutine resumes after Start() has returned and its local
// level is gone.
Routine LevelBuilderGame::BuildAfterPhysicsStep(LevelData level) {
    // HeroPosition() casts a ray at the floor, so the colliders of the cell pass get a physics
    // step before it runs.
    co_await WaitFixedStep();
    BuildEverythingElse(level);
}

void LevelBuilderGame::BuildCells(LevelCellGrid& cells, LevelData& levelData) {
    // The cells' components wake when the pass is over, every object already on its cell: their
    // colliders join the physics where they stand instead of at the template's origin first.
    BuildScope scope(ActiveScene());
    // Scanned once for the whole room, since the floor mode and the puzzle flag must be known
    // before the first cell is built.
    _floorScan = FloorPlan::Scan(cells, levelData.hideActiveObjects);
    _floorPieces.clear();
    bool quadMode = _floorScan.Mode() == FloorMode::Quad;
    std::shared_ptr<Material> themeMaterial = GetThemeMaterial(levelData.theme);

    GameObject* quad = nullptr;
    if (quadMode) {
        quad = Instantiate(QuadTemplate(levelData.SizeType));
        if (quad) {
            SetAllMaterials(*quad, themeMaterial);
            CheckAndAddObjectToStaticBatchList(quad);
        }
    } else {
        Instantiate(IsWide(levelData.SizeType) ? _templates.DownFloorDoubleWidth : _templates.DownFloor);
    }
    // Stays null in piece mode or when the quad is missing; hidePlate and the plate collection
    // below then do nothing.
    Transform* plates = quad ? quad->transform().Find("floor") : nullptr;
    const int plateRow = FloorPlan::QuadRowLength(levelData.SizeType);
    // Finds a cell's plate by name: cell to number, using the quad's row length, then number to
    // name. A plate that is not there is passed over.
    auto hidePlate = [&](GridPoint at) {
        if (!plates) return;
        if (Transform* plate = plates->Find(FloorPlan::PlateName(FloorPlan::PlateNumber(at, plateRow))))
            plate->gameObject().SetActive(false);
    };

    LevelGrid mapping = levelData.Grid();
    // Once the story has begun, boxes hold health.
    const bool boxesWithHealth = GameData::GetData(DataKey::StorylineProgress) >= 1;
    for (int x = 0; x < cells.Width(); ++x) {
        for (int z = 0; z < cells.Height(); ++z) {
            GridPoint at{x, z};
            LevelCell cell = cells.At(at);
            // Keeps the type as read. The box change below alters only the cell, so later tests
            // still see the original type.
            LevelObjectType type = cell.type;
            bool active = FloorPlan::IsActiveCell(cell, levelData.hideActiveObjects);

            GameObject* activatableFloor = nullptr;
            if (active) {
                auto floorType = _floorScan.puzzleRoom ? LevelObjectType::ActivatableFloorPuzzle : LevelObjectType::ActivatableFloor;
                // Remains null if the type has no template or the instantiation fails, and the
                // cell's object is then not built either.
                if (auto name = LevelObjects::GetTemplate(floorType); name && (activatableFloor = Instantiate(*name)))
                    PlaceOnCell(*activatableFloor, at);
                // The activatable floor takes the plate's place, so both must not show on one
                // cell.
                hidePlate(at);
            } else if (IsCellDontNeedFloor(type)) {
                hidePlate(at);
            } else if (!quadMode) {
                // The piece is chosen from the whole grid and the position, not from this cell
                // alone. It is only noted here; all pieces are built together after the loop.
                FloorPiece piece = FloorPlan::PieceFor(cells, at);
                _floorPieces.push_back({piece.type, CellCentre(at), piece.angle});
            }

            // A floor hole is the missing floor.
            if (type == LevelObjectType::None || type == LevelObjectType::FloorHole) continue;
            // An active cell's object goes onto the hatch of its floor, so it must not be built a
            // second time on the cell itself.
            if (active) {
                if (activatableFloor) BuildActivatableFloorWithObject(cell, *activatableFloor);
                continue;
            }
            if (type == LevelObjectType::Box && boxesWithHealth) {
                // The room controller sees the record as built.
                cell.type = LevelObjectType::BoxWithHealth;
                // Written to both records: levelData is what SetupRoom() receives later, and cells
                // is what the rest of this pass reads.
                levelData.cells[static_cast<size_t>(mapping.IndexOf(at))] = cell;
                cells.Set(at, cell);
            }
            CheckAndAddObjectToStaticBatchList(BuildCell(at, cell));
            // A ball needs a second object on its cell, the puzzle floor, built with no rotation.
            if (type == LevelObjectType::PuzzleBall)
                CheckAndAddObjectToStaticBatchList(BuildCell(at, {LevelObjectType::PuzzleFloor, 0}));
        }
    }
    // The plates that show are stood on; a piece's plate is its top, under the floor's level.
    std::vector<Vec3> plateCentres;
    if (plates)
        for (Transform* plate : plates->Children())
            if (plate->gameObject().ActiveSelf()) plateCentres.push_back(plate->Position());
    // A piece is placed by its top at height 0, while a collider is placed by its centre, so the
    // centre goes down by half the plate's thickness.
    for (const PlacedFloorPiece& piece : _floorPieces) plateCentres.push_back(piece.position - Vec3{0, FloorPlan::PlateSize.y * 0.5f, 0});
    if (!_floorPieces.empty()) {
        // Single pieces are the room's floor as much as the quad is.
        GameObject* pieces = BuildFloorPieces(ActiveScene(), _floorPieces);
        SetAllMaterials(*pieces, themeMaterial);
        CheckAndAddObjectToStaticBatchList(pieces);
    }
    // Runs after the loop, when it is settled which plates are hidden; a hidden plate leaves a gap
    // in the merged floor.
    MergeFloorPlates(plateCentres);
}

Vec3 LevelBuilderGame::CellCentre(GridPoint cell) const {
    return {StartPosition.x + static_cast<float>(cell.x), 0, StartPosition.y + static_cast<float>(cell.y)};
}

// Covers the floor with few large box colliders in place of one per plate. Plates are sorted into
// rows, joined along x, and equal runs on neighbouring rows are then joined along z. A full 10 by
// 8 floor ends as a single box; a missing plate splits its row and so starts further boxes.
void LevelBuilderGame::MergeFloorPlates(const std::vector<Vec3>& plateCentres) {
    // Cells by their centres in half units (a room of even width has its cells between whole
    // units), rows by height and z.
    auto half = [](float v) { return static_cast<int>(std::lround(v * 2.0f)); };
    const Vec3 plateSize = FloorPlan::PlateSize;
    struct Cell {
        int y, z, x;
    };
    std::vector<Cell> cells;
    cells.reserve(plateCentres.size());
    // Whole numbers make the comparisons below exact: height in thousandths, x and z in half
    // units, so a centre at -4.5 becomes -9.
    for (const Vec3& c : plateCentres) cells.push_back({static_cast<int>(std::lround(c.y * 1000.0f)), half(c.z), half(c.x)});
    if (cells.empty()) return;
    // The scan below relies on this order: a row's plates stand side by side with x rising, and
    // rows of one height follow each other by z.
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        return std::tie(a.y, a.z, a.x) < std::tie(b.y, b.z, b.x);
    });

    // Runs along x in each row, then runs of the same span on neighbouring rows as one box.
    struct Box {
        int y, x0, x1, z0, z1;
    };
    std::vector<Box> boxes;
    std::vector<Box*> sameRowBefore;
    for (size_t i = 0; i < cells.size();) {
        size_t j = i;
        // Neighbouring centres are one unit apart, which is 2 here. With x at -9, -7, -5 and 1,
        // the first three form a run and 1 starts the next. A repeated x differs by 0 and stays in
        // the run.
        while (j + 1 < cells.size() && cells[j + 1].y == cells[i].y && cells[j + 1].z == cells[i].z &&
               cells[j + 1].x <= cells[j].x + 2)
            ++j;
        // Two plates on one cell stand as one.
        const Cell& first = cells[i];
        const Cell& last = cells[j];
        // A run extends a box only with the same height, the same two ends and a last row exactly
        // one cell before. A run with other ends starts its own box, so boxes never cover a gap.
        auto above = std::find_if(boxes.rbegin(), boxes.rend(), [&](const Box& b) {
            return b.y == first.y && b.x0 == first.x && b.x1 == last.x && b.z1 + 2 == first.z;
        });
        if (above != boxes.rend())
            above->z1 = first.z;
        else
            boxes.push_back({first.y, first.x, last.x, first.z, first.z});
        // Continues behind the run, so each plate is used once.
        i = j + 1;
    }

    GameObject* holder = ActiveScene().CreateObject("FloorPlates", &LevelRoot()->transform());
    holder->SetStatic(true);
    holder->SetLayer(Layers::Floor);
    for (const Box& box : boxes) {
        auto* merged = holder->AddComponent<BoxCollider>();
        // Ends are plate centres, so half a unit is added on both sides. From x0 = -9 to x1 = -5
        // the width is 4 * 0.5 + 1 = 3.
        merged->SetSize({static_cast<float>(box.x1 - box.x0) * 0.5f + 1, plateSize.y, static_cast<float>(box.z1 - box.z0) * 0.5f + 1});
        // The middle of two half-unit values is their sum divided by 4: (-9 - 5) * 0.25 = -3.5.
        merged->SetCenter({static_cast<float>(box.x0 + box.x1) * 0.25f, static_cast<float>(box.y) / 1000.0f,
                           static_cast<float>(box.z0 + box.z1) * 0.25f});
    }
}

// Puts the cell's object on the moving part of an activatable floor. Gives null when the type has
// no template or the floor lacks the hatch/hatch_floor children.
GameObject* LevelBuilderGame::BuildActivatableFloorWithObject(const LevelCell& cell, GameObject& floor) {
    auto name = LevelObjects::GetTemplate(cell.type);
    Transform* hatch = floor.transform().Find("hatch");
    Transform* hatchFloor = hatch ? hatch->Find("hatch_floor") : nullptr;
    if (!name || !hatchFloor) {
        Log::Error("Activatable floor '" + floor.Name() + "' has no hatch/hatch_floor for " + LevelObjectTypeName(cell.type));
        return nullptr;
    }
    // As a child of hatch_floor the object follows its movement, and the cell's rotation is added
    // to the template's own.
    GameObject* object = Instantiate(*name, hatchFloor);
    if (object) object->transform().Rotate({0, static_cast<float>(cell.rotation), 0});
    return object;
}

void LevelBuilderGame::CheckAndAddObjectToStaticBatchList(GameObject* object) {
    if (!object) return;
    if (!object->IsStatic()) {
        // A root that is not static may still have static children. It keeps its place in the
        // scene and waits for the combine step, held by a reference that is tested again then.
        _withStaticParts.emplace_back(object);
        return;
    }
    Transform& root = LevelRoot()->transform();
    // Under a root that stands at the origin, an object of no parent keeps its local pose as is.
    const bool rootAtOrigin = !root.Parent() && root.LocalPosition() == Vec3::Zero() &&
                              root.LocalRotation() == Quat::Identity() && root.LocalScale() == Vec3::One();
    // The flag asks to keep the world pose. It is needed when the object leaves another parent or
    // the root is moved, turned or scaled; otherwise the local pose is already right.
    object->transform().SetParent(&root, object->transform().Parent() || !rootAtOrigin);
}

GameObject* LevelBuilderGame::LevelRoot() {
    // Asked for by every static object of the room: found once.
    if (GameObject* root = _levelRoot.Get(); root && !root->BeingDestroyed() && root->ActiveInHierarchy()) return root;
    // A root that already stands in the scene is used before a new one is made, and the reference
    // is renewed either way.
    GameObject* root = ActiveScene().Find(LevelRootName);
    if (!root) root = ActiveScene().CreateObject(LevelRootName);
    _levelRoot.Reset(root);
    return root;
}

// The shooting range and the final boss's dungeon have looks of their own too.
std::shared_ptr<Material> LevelBuilderGame::GetThemeMaterial(LevelTheme theme) const {
    // The shooting range and the boss dungeon fall back to the default when their material is not
    // set. The result can still be null, which SetAllMaterials() takes as leaving things
    // unchanged.
    switch (theme) {
        case LevelTheme::Storehouse: return _textures.Storehouse;
        case LevelTheme::Hall: return _textures.Hall;
        case LevelTheme::Garden: return _textures.Garden;
        case LevelTheme::ShootingRange: return _textures.ShootingRange ? _textures.ShootingRange : _textures.Default;
        case LevelTheme::FinalBossDungeon: return _textures.FinalBossDungeon ? _textures.FinalBossDungeon : _textures.Default;
        default: return _textures.Default;
    }
}

// Unlike the main material, no theme falls back to the default trim: an unset one is returned as
// null.
std::shared_ptr<Material> LevelBuilderGame::GetThemeTrimMaterial(LevelTheme theme) const {
    switch (theme) {
        case LevelTheme::Storehouse: return _textures.TrimStorehouse;
        case LevelTheme::Hall: return _textures.TrimHall;
        case LevelTheme::Garden: return _textures.TrimGarden;
        case LevelTheme::ShootingRange: return _textures.TrimShootingRange;
        case LevelTheme::FinalBossDungeon: return _textures.TrimFinalBossDungeon;
        default: return _textures.TrimDefault;
    }
}

void LevelBuilderGame::GiveThemeLook(GameObject& object, LevelTheme theme) const {
    // Objects without the changer on their root keep their template's look.
    if (auto* changer = object.GetComponent<RoomWallMaterialChanger>()) {
        changer->SetMaterial(GetThemeMaterial(theme));
        changer->SetTrimMaterial(GetThemeTrimMaterial(theme));
    }
}

// The wide rooms lie on a quad of their own width, so every one of their cells has its plate.
const std::string& LevelBuilderGame::QuadTemplate(LevelSizeType size) const {
    // The choice has to agree with FloorPlan::QuadRowLength() for the same size, because plate
    // names are worked out from that row length.
    if (size == LevelSizeType::HightA) return _templates.FloorQuadDoubleHeight;
    if (IsWide(size)) return _templates.FloorQuadDoubleWidth;
    return _templates.FloorQuad;
}

// An empty name means no main light: the caller then instantiates nothing and passes null to the
// room controller.
std::string LevelBuilderGame::LightTemplate(LevelTheme theme) const {
    switch (theme) {
        case LevelTheme::None: return _templates.DirectionLightBase;
        case LevelTheme::Storehouse: return _templates.DirectionLightStorehouse;
        case LevelTheme::Hall: return _templates.DirectionLightHall;
        case LevelTheme::Garden: return _templates.DirectionLightGarden;
        case LevelTheme::FinalBossDungeon: return _templates.DirectionLightBoss;
        default: return {};  // the shooting range has no main light
    }
}

// The second stage, run after the physics step. The order matters: doors exist before the
// controller lists them, special locks come after the level's own, SetupRoom() sees doors and hero
// in place, and the meshes are combined last.
void LevelBuilderGame::BuildEverythingElse(LevelData& level) {
    Log::Info("Room number = " + std::to_string(Room.Number));
    LevelGrid grid = level.Grid();

    // Door places, in the order up, down, right, left.
    std::array<GameObject*, 4> doorObjects{};
    for (Direction side : RoomLayout::BuildOrder) {
        // A room shape may have no door place on a side; its slot stays null and later steps pass
        // over it.
        auto place = RoomLayout::DoorPlaceFor(level.SizeType, side, grid.Width(), grid.Height());
        if (!place) continue;
        // A place without a door still gets an object, the closed wall piece, so the room has no
        // opening there.
        std::optional<LevelDoor> door = level.DoorOn(side);
        const std::string& name = !door ? _templates.EmptyDoorPlace
                                  : door->status == DoorStatus::Hidden ? _templates.HiddenDoor
                                                                       : _templates.Door;
        doorObjects[static_cast<size_t>(SideIndex(side))] =
            Instantiate(name, place->position, Quat::Euler(0, place->yaw, 0));
    }

    const std::string& shellName = level.SizeType == LevelSizeType::HightA  ? _templates.LevelCornerHigh
                                   : level.SizeType == LevelSizeType::WideB ? _templates.LevelCornerWideTypeB
                                   : level.SizeType == LevelSizeType::WideA ? _templates.LevelCornerWideTypeA
                                                                            : _templates.LevelCornerDefault;
    if (GameObject* shell = Instantiate(shellName, Vec3::Zero(), Quat::Identity())) {
        GiveThemeLook(*shell, level.theme);
        CheckAndAddObjectToStaticBatchList(shell);
    }
    // The door places are walls of the same room.
    for (GameObject* door : doorObjects)
        if (door) GiveThemeLook(*door, level.theme);
    for (GameObject* door : doorObjects) CheckAndAddObjectToStaticBatchList(door);
    ApplyRoomAtmosphere(ActiveScene(), level.theme);

    GameObject* light = nullptr;
    if (std::string lightName = LightTemplate(level.theme); !lightName.empty()) light = Instantiate(lightName);

    RoomController* roomController = ActiveScene().FindObjectOfType<RoomController>();
    if (!roomController) Log::Error("The scene has no RoomController; the room is built without its logic");
    if (roomController) {
        // Emptied first, since SetupDoor() appends.
        roomController->Doors.clear();
        roomController->SetMainLightObject(light);
        // The controller's door list follows SetupOrder, while the objects are found by their
        // BuildOrder slot, so the two orders may differ.
        for (Direction side : RoomLayout::SetupOrder) {
            std::optional<LevelDoor> door = level.DoorOn(side);
            GameObject* object = doorObjects[static_cast<size_t>(SideIndex(side))];
            // Wall pieces have an object but no level door, and are left out of the controller's
            // list.
            if (!door || !object) continue;
            if (DoorController* controller = object->GetComponentInChildren<DoorController>(true))
                SetupDoor(*door, *controller, RoomLayout::DestinationOffset(level.SizeType, side), *roomController);
        }
    }

    Vec3 heroAt = HeroPosition(level);
    if (GameObject* hero = Instantiate(_templates.Player, heroAt, Quat::Identity())) {
        hero->SetName("Player");
        // Only the body is turned; the hero's root keeps the identity rotation it was made with.
        if (auto* player = hero->GetComponent<PlayerController>())
            player->RotateBody(Quat::Euler(0, RoomLayout::FacingYaw(heroAt), 0));
    }

    // Called even without a room controller, as the special locks come from the world's state and
    // not from the level.
    RelockSpecialDoors(doorObjects);

    if (roomController) roomController->SetupRoom(level);

    std::vector<GameObject*> partlyStatic;
    // Objects destroyed since the first stage are dropped here, so the combine step gets live ones
    // only.
    for (const Ref<GameObject>& object : _withStaticParts)
        if (object) partlyStatic.push_back(object.Get());
    _withStaticParts.clear();
    _combinedRenderers = StaticBatching::Combine(*LevelRoot(), partlyStatic);
    // Set after the last step, so a true value means that the whole room stands.
    _finished = true;
}

void LevelBuilderGame::SetupDoor(const LevelDoor& levelDoor, DoorController& doorController,
                                 GridPoint destinationRoomAdditionalCoordinates, RoomController& roomController) {
    // The target is this room's grid position plus the offset for the side: from (3, 4) with
    // offset (1, 0) the door leads to (4, 4).
    doorController.DestinationRoomCoordinate = Room.Coordinates + destinationRoomAdditionalCoordinates;
    roomController.Doors.emplace_back(&doorController);
    // Opened doors need no lock, and a hidden door already has its own template.
    if (levelDoor.status != DoorStatus::Opened && levelDoor.status != DoorStatus::Hidden) doorController.Lock(levelDoor.status);
}

// Takes the arrival point for the way the player came in, else the object tagged SpawnPoint, else
// the room's origin, and then drops it onto the floor.
Vec3 LevelBuilderGame::HeroPosition(const LevelData& level) const {
    std::optional<Vec3> arrival = RoomLayout::ArrivalPoint(level.SizeType, Room.TransitionDirection);
    Vec3 position = Vec3::Zero();
    if (arrival)
        position = *arrival;
    else if (GameObject* spawn = ActiveScene().FindWithTag("SpawnPoint"))
        position = spawn->transform().Position();

    RaycastHit hit;
    // The ray starts 5 above the spot and is 6 long, so it finds ground from 5 above to 1 below.
    // With no hit the spot is kept as it is.
    if (Runtime::Current().Service<PhysicsWorld>().Raycast(position + Vec3{0, 5, 0}, Vec3::Down(), 6, _mask, true, hit))
        position = hit.Point;
    return position;
}

// Applies the locks kept in the world's state to this room's doors. Each special door joins two
// rooms and is handled when the current room is one of them.
void LevelBuilderGame::RelockSpecialDoors(const std::array<GameObject*, 4>& doorObjects) {
    const GridPoint current = Room.Coordinates;
    for (const DoorData& special : WorldData::GetWorld().specialDoors) {
        if (special.status == DoorStatus::Opened) continue;
        const GridPoint& a = special.roomsCoordinates[0];
        const GridPoint& b = special.roomsCoordinates[1];
        if (a != current && b != current) continue;
        // The side points at the other room of the pair: with rooms (3, 4) and (3, 5) and the
        // player in (3, 5), it is the side towards (3, 4).
        Direction side = RoomLayout::SideTowards(current, a == current ? b : a);
        GameObject* object = doorObjects[static_cast<size_t>(SideIndex(side))];
        DoorController* door = object ? object->GetComponentInChildren<DoorController>(true) : nullptr;
        // Also the case when the side holds only a wall piece; the mismatch is logged and the
        // remaining special doors are still handled.
        if (!door) {
            Log::Error("Special door of room (" + std::to_string(current.x) + ", " + std::to_string(current.y) +
                       ") has no door on that side of the level");
            continue;
        }
        // Comes after SetupDoor(), so for such a door the world's status is the last one applied.
        door->Lock(special.status);
    }
}

}  // namespace hw
