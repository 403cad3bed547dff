#pragma once
// The look of a room per theme, as ART_DIRECTION.md sets it: the palette, the surface material
// (its floor pattern on faces that look up, its wall pattern on upright ones, both in world
// coordinates so pieces join without seams), the trim material (skirting, caps, door frames),
// and the atmosphere (sun, ambient light, the dark surround the room stands in).

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "game/content/RoomTextures.h"
#include "game/level/LevelTheme.h"

namespace hw {

class Scene;

struct RoomLook {
    Color Floor;
    Color Wall;
    Color Trim;
    Color Sun;
    float SunIntensity = 1.0f;
    Color Ambient;
    // The backdrop and the fog that swallows what lies below the floor.
    Color Surround;
    // Of the floor and walls: 0 matte .. 1 polished.
    float Smoothness = 0.15f;
};

const RoomLook& RoomLookOf(LevelTheme theme);

std::shared_ptr<Material> RoomSurfaceMaterial(LevelTheme theme);
std::shared_ptr<Material> RoomTrimMaterial(LevelTheme theme);
// Every theme's surface and trim material.
RoomTextures AllRoomTextures();

// Sets the renderer's light and picture settings and the camera's backdrop for a room of the
// theme: a dark surround the colour of the theme, fog below the floor, the corners darkened.
void ApplyRoomAtmosphere(Scene& scene, LevelTheme theme);

}  // namespace hw
