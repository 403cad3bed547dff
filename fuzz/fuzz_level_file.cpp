// Any text as a level file: read with its checks, mapped onto its grid, every cell looked up.
// What the reader makes of a file must be a level it would read again unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/level/LevelData.h"
#include "game/level/LevelObjects.h"
#include "game/platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    if (size > hw::MaxLevelFileBytes) return 0;  // the loader refuses these unread
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto read = hw::ReadJsonRecord<hw::LevelData>(text, "fuzzed level");
    if (!read.record) return 0;
    const hw::LevelData& level = *read.record;
    hw::LevelGrid grid = level.Grid();
    for (int i = 0; i < grid.CellCount() && i < hw::MaxLevelCells; ++i) {
        hw::GridPoint cell = grid.CellOf(i);
        (void)grid.CellCentre(cell);
        hw::LevelCell value = level.CellAt(cell);
        if (!hw::IsKnown(value.type)) __builtin_trap();
        (void)hw::LevelObjects::GetTemplate(value.type);
    }
    for (const hw::LevelDoor& door : level.doors)
        if (!hw::IsSide(door.direction) || !hw::IsKnown(door.status)) __builtin_trap();
    const std::string written = hw::ToJsonText(level);
    auto again = hw::ReadJsonRecord<hw::LevelData>(written, "written back");
    if (!again.record || hw::ToJsonText(*again.record) != written) __builtin_trap();
    return 0;
}
