// Any text as a --prefs file: refused whole or seeded whole, and what it seeded dumps into a
// file that seeds the same store again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/boot/PrefsFile.h"
#include "game/platform/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hw::Log::SetConsole(false);
    std::string text(reinterpret_cast<const char*>(data), size);
    hw::PrefStore::OpenInMemory();
    std::string error = hw::SeedPrefsFromJson(text);
    if (!error.empty()) {
        if (!hw::PrefStore::Instance().All().empty()) __builtin_trap();  // a refused file writes nothing
        return 0;
    }
    const std::string dump = hw::DumpPrefsAsJson();
    auto before = hw::PrefStore::Instance().All();
    hw::PrefStore::OpenInMemory();
    if (!hw::SeedPrefsFromJson(dump).empty() || hw::PrefStore::Instance().All() != before) __builtin_trap();
    return 0;
}
