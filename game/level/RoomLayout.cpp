/*
 * Turns a room's size type and a side into fixed geometry: the door's place, the hero's arrival
 * point and the neighbouring cell the door leads to. Each function computes from its arguments
 * alone, so calls need no order. Up on the grid is +z in the room, and ArrivalPoint negates the
 * transition because a hero who moved up enters at the bottom.
 */
#include "game/level/RoomLayout.h"

#include <algorithm>
#include <cstdlib>

namespace hw {

std::optional<DoorPlace> RoomLayout::DoorPlaceFor(LevelSizeType size, Direction side, int width, int height) {
    // Half the room plus the wall: a height of 10 gives 5 + 0.5 = 5.5, the wall's outer face.
    float d = static_cast<float>(height) * 0.5f + WallThickness;
    float w = static_cast<float>(width) * 0.5f + WallThickness;
    bool vertical = side == Direction::Up || side == Direction::Down;
    switch (size) {
        case LevelSizeType::HightA:
            if (!vertical) return std::nullopt;
            break;
        case LevelSizeType::WideB:
            if (side == Direction::Up) return DoorPlace{{5.5f, 0, d}, 180};
            if (side == Direction::Down) return DoorPlace{{-5.5f, 0, -d}, 0};
            return std::nullopt;
        case LevelSizeType::WideA:
            if (vertical) return std::nullopt;
            break;
        default:
            break;
    }
    switch (side) {
        case Direction::Up: return DoorPlace{{0, 0, d}, 180};
        case Direction::Down: return DoorPlace{{0, 0, -d}, 0};
        case Direction::Right: return DoorPlace{{w, 0, 0}, 270};
        case Direction::Left: return DoorPlace{{-w, 0, 0}, 90};
        default: return std::nullopt;
    }
}

Vec2 RoomLayout::SpawnOffset(LevelSizeType size) {
    switch (size) {
        case LevelSizeType::HightA: return {5, 6.5f};
        case LevelSizeType::WideB: return {5.5f, 3};
        case LevelSizeType::WideA: return {10.5f, 3};
        default: return {5, 3};
    }
}

// The offsets are not symmetric for rooms longer than one cell: WideA leads 2 to the right but 1
// to the left, since its own cell is its left one.
GridPoint RoomLayout::DestinationOffset(LevelSizeType size, Direction side) {
    switch (side) {
        case Direction::Up: return size == LevelSizeType::WideB ? GridPoint{1, 1} : GridPoint{0, 1};
        case Direction::Right: return size == LevelSizeType::WideA ? GridPoint{2, 0} : GridPoint{1, 0};
        case Direction::Down: return size == LevelSizeType::HightA ? GridPoint{0, -2} : GridPoint{0, -1};
        case Direction::Left: return {-1, 0};
        default: return {};
    }
}

std::optional<Vec3> RoomLayout::ArrivalPoint(LevelSizeType size, GridPoint transition) {
    float tx = static_cast<float>(std::clamp(transition.x, -1, 1));
    float ty = static_cast<float>(std::clamp(transition.y, -1, 1));
    if (tx == 0 && ty == 0) return std::nullopt;
    Vec2 ab = SpawnOffset(size);
    // WideB's two doors stand off-centre on opposite sides, so x follows the sign of ty: moving up
    // (ty = 1) arrives at (-5.5, 0, -3), beside the lower door.
    if (size == LevelSizeType::WideB) return Vec3{ty > 0 ? -ab.x : ab.x, 0, -ab.y * ty};
    return Vec3{-ab.x * tx, 0, -ab.y * ty};
}

float RoomLayout::FacingYaw(const Vec3& position) {
    // Only the turn about up matters; the landing height must not tilt the angle.
    Vec3 flat{position.x, 0, position.z};
    return Vec3::SignedAngle(Vec3::Back(), flat, Vec3::Up());
}

Direction RoomLayout::SideTowards(GridPoint current, GridPoint other) {
    GridPoint delta = other - current;
    // The comparison is strict, so a diagonal tie such as (1, 1) falls through and gives Up; a
    // zero delta gives Down.
    if (std::abs(delta.y) < std::abs(delta.x)) return delta.x >= 1 ? Direction::Right : Direction::Left;
    return delta.y >= 1 ? Direction::Up : Direction::Down;
}

}  // namespace hw
