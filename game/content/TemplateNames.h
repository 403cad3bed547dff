#pragma once
// Names of the templates that are not cells of the catalogue (cell types are registered under
// their own type name, e.g. "LowBlock").

namespace hw::TemplateNames {

inline constexpr const char* Player = "Player";
inline constexpr const char* RoomShellDefault = "RoomShellDefault";
inline constexpr const char* RoomShellHigh = "RoomShellHigh";
inline constexpr const char* RoomShellWideA = "RoomShellWideA";
inline constexpr const char* RoomShellWideB = "RoomShellWideB";
inline constexpr const char* Door = "Door";
inline constexpr const char* HiddenDoor = "HiddenDoor";
inline constexpr const char* EmptyDoorPlace = "EmptyDoorPlace";
inline constexpr const char* FloorQuad = "FloorQuad";
inline constexpr const char* FloorQuadDoubleHeight = "FloorQuadDoubleHeight";
inline constexpr const char* FloorQuadDoubleWidth = "FloorQuadDoubleWidth";
inline constexpr const char* DownFloor = "DownFloor";
inline constexpr const char* DownFloorDoubleWidth = "DownFloorDoubleWidth";
inline constexpr const char* DirectionLightBase = "DirectionLightBase";
inline constexpr const char* DirectionLightStorehouse = "DirectionLightStorehouse";
inline constexpr const char* DirectionLightHall = "DirectionLightHall";
inline constexpr const char* DirectionLightGarden = "DirectionLightGarden";
inline constexpr const char* DirectionLightBoss = "DirectionLightBoss";
inline constexpr const char* FloatingHealthBar = "FloatingHealthBar";
// The shooting range's moving target and its overlay over the game.
inline constexpr const char* ShootingRangeTarget = "ShootingRangeTarget";
inline constexpr const char* ShootingRangeCanvas = "ShootingRangeCanvas";
// A pack of fish feed in flight, and its splash.
inline constexpr const char* FishFeed = "FishFeed";
inline constexpr const char* FeedSplash = "FeedSplash";

}  // namespace hw::TemplateNames
