// Any text as a saved record of the preference store: player, world, fog and inventory.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/platform/JsonRecord.h"
#include "game/state/InventoryItem.h"
#include "game/state/PlayerData.h"
#include "game/state/WorldData.h"
#include "game/state/WorldFogData.h"

namespace {
template <class T>
void RoundTrip(std::string_view text) {
    if (auto record = hw::FromJsonText<T>(text, "fuzzed record")) {
        auto again = hw::FromJsonText<T>(hw::ToJsonText(*record), "written back");
        if (!again) __builtin_trap();  // what we write we must read
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    RoundTrip<hw::PlayerData>(text);
    RoundTrip<hw::WorldData>(text);
    RoundTrip<hw::WorldFogData>(text);
    RoundTrip<hw::InventoryItem>(text);
    return 0;
}
