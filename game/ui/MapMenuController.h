#pragma once
// The world map screen: a panel over "GameScene" that draws the 12 x 8 world grid as 96
// cells. Visited rooms (the fog record) show their exits, theme tint and icon; unvisited ones
// stay dark, with a question mark (a lock for rooms 35, 39, 53 and 69) where a visited
// neighbour has an exit into them. In view mode the current room blinks; in teleport mode only
// the visited teleports show, blinking, and tapping one travels there.
//
// Showing the panel rebuilds the map (the panel's ModalPanel pauses the game first); hiding it
// logs "Map was disabled" and the game runs on once nothing else holds it.
//
// Expects of its object: a ModalPanel added before it, a child "Grid"; set by the scene: the
// cell template (a MapCellController with a child "Icon": an image, an Animator with the state
// "Blinking", and a child text for glyph icons), the teleport caption and the icons.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "game/level/GameMap.h"
#include "game/state/IconType.h"

namespace hw {

class MapCellController;

// An icon of the map: a shape in a colour, or a glyph (the question mark).
struct MapIcon {
    SpriteShape Shape = SpriteShape::Circle;
    hw::Color Color = hw::Color::White();
    std::string Glyph;
};

class MapMenuController : public Component {
public:
    static constexpr const char* BlinkingState = "Blinking";

    // The mode of the next opening: false the view mode, true the teleport mode.
    static inline bool teleportation = false;

    using CellTemplate = std::function<MapCellController*(GameObject& grid)>;

    // Set by the scene.
    void SetMapCellTemplate(CellTemplate cellTemplate) { _mapCellTemplate = std::move(cellTemplate); }
    void SetTeleportText(GameObject* text) { _teleportText.Reset(text); }
    MapIcon _iconHome, _iconBombShop, _iconPharmacy, _iconHeal, _iconTeleport, _iconEvil, _iconWrench;
    MapIcon _iconCurrentRoom, _iconQuestion, _iconLocked;

    void SetupMap();
    void TeleportTo(int x, int y);

    // Rooms marked with a lock while unvisited.
    static bool IsLockedRoom(int number) { return number == 35 || number == 39 || number == 53 || number == 69; }
    // Whether an unvisited cell shows a mark: a visited neighbour inside the grid has an exit
    // towards it. `visited` is the fog record, indexed like the map file.
    static bool SeenFromNeighbour(const GameMap& map, const std::function<bool(int x, int y)>& visited, int x, int y);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Without a pointer: in teleport mode the arrows or a gamepad's d-pad step through the
    // teleports, and Enter or the pad's A travels to the one picked.
    void Update() override;

private:
    void FillCell(MapCellController& cell, const GameMap& map, int x, int y);
    void Pick(int index);
    void SetIcon(GameObject* icon, const MapIcon* sprite, bool blinking);
    const MapIcon* IconFor(IconType icon) const;

    CellTemplate _mapCellTemplate;
    Ref<GameObject> _teleportText;
    struct TeleportCell {
        int x = 0, y = 0;
        Ref<GameObject> cell;
    };
    std::vector<TeleportCell> _teleports;  // in teleport mode, in the order the cells are made
    int _picked = -1;
};

}  // namespace hw
