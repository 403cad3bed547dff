/*
 * Checks room geometry by tables: where a door stands for a size type and side, which map cell it
 * leads to, where the hero arrives and faces, and which side of a room looks towards another.
 * Rooms are centred on the origin, with Right along +x and Up along +z. Door and arrival points
 * belong together: the left door of a default room stands at x = -6 and the hero arrives beside it
 * at x = -5.
 */
#include "game/level/RoomLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hw {
namespace {

using S = LevelSizeType;
using D = Direction;

// Allows a small tolerance on each axis, so that float rounding does not decide a test.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(RoomLayoutDoors, PlacesPerSizeType) {
    struct Case {
        S size;
        D side;
        int w, h;
        std::optional<DoorPlace> place;
    };
    // A door stands half the room's size plus half a unit from the centre: 11 / 2 + 0.5 = 6, 7 / 2
    // + 0.5 = 4, 14 / 2 + 0.5 = 7.5. Its yaw turns it into the room, with 0 facing +z. WideB
    // staggers its doors, each at the middle of one half, x = 5.5 or -5.5. A side that has no door
    // for the size type gives no place.
    const Case cases[] = {
        {S::Default, D::Up, 11, 7, DoorPlace{{0, 0, 4}, 180}},
        {S::Default, D::Down, 11, 7, DoorPlace{{0, 0, -4}, 0}},
        {S::Default, D::Right, 11, 7, DoorPlace{{6, 0, 0}, 270}},
        {S::Default, D::Left, 11, 7, DoorPlace{{-6, 0, 0}, 90}},
        {S::HightA, D::Up, 11, 14, DoorPlace{{0, 0, 7.5f}, 180}},
        {S::HightA, D::Down, 11, 14, DoorPlace{{0, 0, -7.5f}, 0}},
        {S::HightA, D::Right, 11, 14, std::nullopt},
        {S::WideB, D::Up, 22, 7, DoorPlace{{5.5f, 0, 4}, 180}},
        {S::WideB, D::Down, 22, 7, DoorPlace{{-5.5f, 0, -4}, 0}},
        {S::WideB, D::Left, 22, 7, std::nullopt},
        {S::WideA, D::Right, 22, 7, DoorPlace{{11.5f, 0, 0}, 270}},
        {S::WideA, D::Left, 22, 7, DoorPlace{{-11.5f, 0, 0}, 90}},
        {S::WideA, D::Up, 22, 7, std::nullopt},
    };
    for (const Case& c : cases) {
        auto place = RoomLayout::DoorPlaceFor(c.size, c.side, c.w, c.h);
        // Stops at a mismatch, so the lines below never read an expected place that is empty.
        ASSERT_EQ(place.has_value(), c.place.has_value()) << int(c.size) << "/" << int(c.side);
        if (!place) continue;
        ExpectNear(place->position, c.place->position);
        EXPECT_EQ(place->yaw, c.place->yaw);
    }
}

TEST(RoomLayoutDoors, DestinationsPerSizeType) {
    // WideB's up door is in the right half, so it leads one cell right as well as up. WideA steps
    // 2 to the right but 1 to the left, and HightA 2 down, which fits a map position that names
    // the left cell of a wide room and the upper cell of a tall one.
    EXPECT_EQ(RoomLayout::DestinationOffset(S::Default, D::Up), GridPoint(0, 1));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::WideB, D::Up), GridPoint(1, 1));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::Default, D::Right), GridPoint(1, 0));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::WideA, D::Right), GridPoint(2, 0));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::Default, D::Down), GridPoint(0, -1));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::HightA, D::Down), GridPoint(0, -2));
    EXPECT_EQ(RoomLayout::DestinationOffset(S::WideA, D::Left), GridPoint(-1, 0));
}

TEST(RoomLayoutHero, ArrivesInsideTheOppositeDoorFacingTheCentre) {
    struct Case {
        S size;
        GridPoint transition;
        Vec3 position;
        float yaw;  // 0..360 as the body shows it
    };
    // The arrival point lies one unit inside the door: 7.5 - 1 = 6.5 for HightA, 11.5 - 1 = 10.5
    // for WideA. In WideB the doors are off the middle, so facing the centre from {-5.5, 0, -3}
    // takes atan2(5.5, 3), about 61.4 degrees.
    const Case cases[] = {
        {S::Default, {1, 0}, {-5, 0, 0}, 90},     // walked right: beside the left door, facing +x
        {S::Default, {-1, 0}, {5, 0, 0}, 270},
        {S::Default, {0, -1}, {0, 0, 3}, 180},    // walked down: beside the up door, facing -z
        {S::Default, {0, 1}, {0, 0, -3}, 0},
        {S::Default, {3, 0}, {-5, 0, 0}, 90},     // clamped to one cell
        {S::HightA, {0, 1}, {0, 0, -6.5f}, 0},
        {S::WideA, {-1, 0}, {10.5f, 0, 0}, 270},
        {S::WideB, {0, 1}, {-5.5f, 0, -3}, std::atan2(5.5f, 3.0f) * Rad2Deg},  // towards the centre
        {S::WideB, {0, -1}, {5.5f, 0, 3}, 180 + std::atan2(5.5f, 3.0f) * Rad2Deg},
    };
    for (const Case& c : cases) {
        auto point = RoomLayout::ArrivalPoint(c.size, c.transition);
        ASSERT_TRUE(point);
        ExpectNear(*point, c.position);
        // The same turn can be given as -90 or 270. Passing it through a quaternion and then fmod
        // brings it into 0 to 360, where it can be compared.
        float yaw = Quat::Euler(0, RoomLayout::FacingYaw(*point), 0).EulerAngles().y;
        EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.yaw, 1e-3f) << c.position.x << "," << c.position.z;
    }
    // Without a step there is no door to arrive by, hence no point.
    EXPECT_FALSE(RoomLayout::ArrivalPoint(S::Default, {0, 0}));
}

TEST(RoomLayoutHero, FacingIgnoresTheLandingHeight) {
    EXPECT_NEAR(RoomLayout::FacingYaw({-5, 0.4f, 0}), 90, 1e-3f);
}

TEST(RoomLayoutSpecialDoors, SideFromTheOtherRoom) {
    EXPECT_EQ(RoomLayout::SideTowards({4, 3}, {5, 3}), D::Right);
    EXPECT_EQ(RoomLayout::SideTowards({5, 3}, {4, 3}), D::Left);
    EXPECT_EQ(RoomLayout::SideTowards({4, 2}, {4, 3}), D::Up);
    EXPECT_EQ(RoomLayout::SideTowards({4, 3}, {4, 2}), D::Down);
    EXPECT_EQ(RoomLayout::SideTowards({9, 7}, {9, 8}), D::Up);
    // Equal positions have no direction between them; Down is the fixed answer for that case.
    EXPECT_EQ(RoomLayout::SideTowards({3, 3}, {3, 3}), D::Down);
}

}  // namespace
}  // namespace hw
