#pragma once
// The single floor pieces of a room laid piece by piece, as one static object on the floor
// layer instead of an object per cell: a room of pieces holds dozens of them, none of which
// moves or does anything but show, and each object was built, batched and torn down again at
// every room change. The look of a layout is merged once and kept for the last few layouts.
// The pieces are drawn only: the room builder stands the hero on them (its floor plates).

#include <vector>

#include "engine/core/Math.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class GameObject;
class Scene;

struct PlacedFloorPiece {
    LevelObjectType type = LevelObjectType::Floor;  // Floor or a floor or puzzle cube
    Vec3 position;                                  // of the cube's top centre, in the room
    float yaw = 0;                                  // degrees
};

inline constexpr const char* FloorPiecesName = "FloorPieces";

// "FloorPieces": one renderer of every piece's look, a sub-mesh per material; pieces of other
// types are left out.
GameObject* BuildFloorPieces(Scene& scene, const std::vector<PlacedFloorPiece>& pieces);

}  // namespace hw
