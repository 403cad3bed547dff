#include "game/boot/PrefsFile.h"

#include <cmath>
#include <limits>

#include "game/platform/JsonRecord.h"
#include "game/platform/PrefStore.h"

namespace hw {

std::string SeedPrefsFromJson(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "the prefs file must hold one JSON object";
    // Check everything first, so a bad file writes nothing.
    for (auto& [key, value] : j.items()) {
        if (value.is_string()) continue;
        if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<int64_t>() <= std::numeric_limits<int>::max())
            continue;
        return "prefs key '" + key + "' must be a whole number (32-bit) or a string";
    }
    PrefStore& store = PrefStore::Instance();
    for (auto& [key, value] : j.items()) {
        if (value.is_string())
            store.SetString(key, value.get<std::string>());
        else
            store.SetInt(key, value.get<int>());
    }
    return {};
}

std::string DumpPrefsAsJson() {
    Json out = Json::object();
    for (auto& [key, value] : PrefStore::Instance().All()) {
        if (auto* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = std::get<std::string>(value);
    }
    return out.dump(2);
}

}  // namespace hw
