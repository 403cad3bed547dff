#include "game/editor/WorldRooms.h"

#include "game/state/KnownRooms.h"
#include "game/state/WorldGrid.h"

namespace hw::editor {

std::optional<GridPoint> WorldRoomCoordinates(int number) {
    if (number == KnownRooms::AboveSupportRoom) return KnownRooms::AboveSupportRoomCoordinates;
    // Rooms 101 to 103 are numbered by their row alone; the right-hand column is as good as any.
    if (number >= KnownRooms::DarkRoomAbove1 && number <= KnownRooms::FinalBossRoom)
        return GridPoint{WorldGrid::Width - 1, number - 93};
    if (number <= 0 || WorldGrid::IsSpecial(number)) return std::nullopt;
    WorldGrid::Table table = WorldGrid::Values();
    for (int x = 0; x < WorldGrid::Width; ++x)
        for (int y = 0; y < WorldGrid::Height; ++y)
            if (table[static_cast<size_t>(x)][static_cast<size_t>(y)] == number) return GridPoint{x, y};
    return std::nullopt;
}

}  // namespace hw::editor
