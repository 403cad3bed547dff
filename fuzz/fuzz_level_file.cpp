// Any text as a level file: parsed, mapped onto its grid and every cell looked up.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/level/records/LevelData.h"
#include "game/level/records/LevelObjects.h"
#include "game/platform/JsonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = hw::FromJsonText<hw::LevelData>(text, "fuzzed level");
    if (!level) return 0;
    hw::LevelGrid grid = level->Grid();
    for (int i = 0; i < grid.CellCount() && i < 4096; ++i) {
        hw::GridPoint cell = grid.CellOf(i);
        (void)grid.CellCentre(cell);
        (void)hw::LevelObjects::GetTemplate(level->CellAt(cell).type);
    }
    (void)hw::ToJsonText(*level);
    return 0;
}
