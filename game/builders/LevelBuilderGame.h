#pragma once
// Builds the room on screen from the current room's level file.
//
// At start: the cells and the floor (one quad with plates hidden, or single pieces over a lower
// ground). One fixed physics step later, so that the floor's colliders are in the world: the
// shell, the doors with their destinations, the main light, the hero at the door he came
// through (or at the spawn point), the re-locked special doors, the room controller's set-up,
// and the combining of static meshes under "LevelRoot". A room without a level file is left
// for the start room, built in the same load.
//
// Expects of the scene: a RoomController, an object named "LevelRoot" (created when missing),
// and every template named in its settings.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "game/builders/LevelBuilderBase.h"
#include "game/content/FloorPieces.h"
#include "game/content/Layers.h"
#include "game/content/RoomTextures.h"
#include "game/content/TemplateNames.h"
#include "game/level/FloorPlan.h"
#include "game/level/LevelTheme.h"

namespace hw {

class DoorController;
class RoomController;

struct LevelBuilderTemplates {
    std::string Player = TemplateNames::Player;
    std::string LevelCornerDefault = TemplateNames::RoomShellDefault;
    std::string LevelCornerHigh = TemplateNames::RoomShellHigh;
    std::string LevelCornerWideTypeA = TemplateNames::RoomShellWideA;
    std::string LevelCornerWideTypeB = TemplateNames::RoomShellWideB;
    std::string Door = TemplateNames::Door;
    std::string HiddenDoor = TemplateNames::HiddenDoor;
    std::string EmptyDoorPlace = TemplateNames::EmptyDoorPlace;
    std::string FloorQuad = TemplateNames::FloorQuad;
    std::string FloorQuadDoubleHeight = TemplateNames::FloorQuadDoubleHeight;
    std::string FloorQuadDoubleWidth = TemplateNames::FloorQuadDoubleWidth;
    std::string DownFloor = TemplateNames::DownFloor;
    std::string DownFloorDoubleWidth = TemplateNames::DownFloorDoubleWidth;
    std::string DirectionLightStorehouse = TemplateNames::DirectionLightStorehouse;
    std::string DirectionLightHall = TemplateNames::DirectionLightHall;
    std::string DirectionLightGarden = TemplateNames::DirectionLightGarden;
    std::string DirectionLightBase = TemplateNames::DirectionLightBase;
    std::string DirectionLightBoss = TemplateNames::DirectionLightBoss;
};

class LevelBuilderGame : public LevelBuilderBase {
public:
    // Tuning of the scene.
    void SetTemplates(LevelBuilderTemplates templates) { _templates = std::move(templates); }
    void SetRoomTextures(RoomTextures textures) { _textures = std::move(textures); }
    // Layers that the hero's landing ray hits.
    void SetMask(uint32_t mask) { _mask = mask; }

    void Build(LevelData& levelData) override;
    void BuildCells(LevelCellGrid& cells, LevelData& levelData) override;
    void BuildEverythingElse(LevelData& level);
    void SetupDoor(const LevelDoor& levelDoor, DoorController& doorController, GridPoint destinationRoomAdditionalCoordinates,
                   RoomController& roomController);
    // Static objects join "LevelRoot" for the combining at the end of the build; the parts
    // marked static of an object that is not (a door's frame beside its moving leaf) are
    // combined where they stand.
    void CheckAndAddObjectToStaticBatchList(GameObject* object);
    GameObject* BuildActivatableFloorWithObject(const LevelCell& cell, GameObject& floor);
    std::shared_ptr<Material> GetThemeMaterial(LevelTheme theme) const;
    std::shared_ptr<Material> GetThemeTrimMaterial(LevelTheme theme) const;

    // What the last build did (for the scene dump, tests and benchmarks).
    const FloorScan& LastFloorScan() const { return _floorScan; }
    // In piece mode, the pieces laid under the cells that need floor, in the cells' order.
    const std::vector<PlacedFloorPiece>& LastFloorPieces() const { return _floorPieces; }
    int CombinedRenderers() const { return _combinedRenderers; }
    bool Finished() const { return _finished; }

protected:
    void Start() override;

private:
    Routine BuildAfterPhysicsStep(LevelData level);
    // A room without a level file: the hero is moved to the start room, whose level it returns
    // for this build (none when the start room has no file either).
    std::optional<LevelData> ReturnFromMissingRoom();
    GameObject* LevelRoot();
    std::string LightTemplate(LevelTheme theme) const;
    const std::string& QuadTemplate(LevelSizeType size) const;
    Vec3 HeroPosition(const LevelData& level) const;
    // The theme's surface and trim on a shell or door place that takes them.
    void GiveThemeLook(GameObject& object, LevelTheme theme) const;
    void RelockSpecialDoors(const std::array<GameObject*, 4>& doorObjects);
    // The floor's plates (the quad's that show, the single pieces' tops), each a cell's square
    // of FloorPlan::PlateSize centred at its point, are stood on as a few long boxes (under
    // "FloorPlates"): a room's floor would be most of its colliders, each joined to the physics
    // and taken out again at every room change.
    void MergeFloorPlates(const std::vector<Vec3>& plateCentres);
    Vec3 CellCentre(GridPoint cell) const;

    LevelBuilderTemplates _templates;
    RoomTextures _textures;
    uint32_t _mask = Layers::LandingMask;
    FloorScan _floorScan;
    std::vector<PlacedFloorPiece> _floorPieces;
    // Objects of this build that are not static but have static parts.
    std::vector<Ref<GameObject>> _withStaticParts;
    Ref<GameObject> _levelRoot;
    int _combinedRenderers = 0;
    bool _finished = false;
};

}  // namespace hw
