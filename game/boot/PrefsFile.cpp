/*
 * Moves the preference store to and from JSON text. Seeding is all or nothing: the text passes the
 * nesting, size and type checks before the first write, and the first failed check returns its
 * message. The dump walks the whole store and keeps ints and strings apart, so both directions
 * agree on types.
 */
#include "game/boot/PrefsFile.h"

#include <cmath>
#include <limits>

#include "engine/core/JsonNesting.h"
#include "game/platform/JsonRecord.h"
#include "game/platform/PrefStore.h"

namespace hw {

std::string SeedPrefsFromJson(const std::string& text) {
    // Measured on the raw text, ahead of the parser, so too deep a text is turned away before a
    // tree is built from it.
    if (JsonNesting(text) > MaxJsonNesting) return "it nests deeper than " + std::to_string(MaxJsonNesting) + " levels";
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // line turns into a message.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "the prefs file must hold one JSON object";
    if (j.size() > MaxSeedKeys) return "more than " + std::to_string(MaxSeedKeys) + " keys";
    // Check everything first, so a bad file writes nothing.
    for (auto& [key, value] : j.items()) {
        // Sizes count bytes, not characters: a key of 200 two-byte letters is 400 bytes and fails.
        if (key.empty() || key.size() > MaxSeedKeyBytes)
            return "a key must have 1 to " + std::to_string(MaxSeedKeyBytes) + " bytes";
        if (value.is_string()) {
            if (value.get_ref<const std::string&>().size() > MaxSeedTextBytes)
                return "prefs key '" + key + "' holds more than " + std::to_string(MaxSeedTextBytes) + " bytes";
            continue;
        }
        // The unsigned test catches what the signed reads miss: 18446744073709551615 read as
        // int64_t is -1, which lies inside the int range. A number such as 1.0 is not an integer
        // here and fails too.
        if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<int64_t>() <= std::numeric_limits<int>::max() &&
            !(value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())))
            continue;
        return "prefs key '" + key + "' must be a whole number (32-bit) or a string";
    }
    PrefStore& store = PrefStore::Instance();
    PrefStore::Group seed;
    // The checks above leave strings and numbers that fit an int, so get<int> cannot cut a value.
    // Keys the object does not name are not touched.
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
    // A store value is an int or else a string; std::get would throw on a third kind.
    for (auto& [key, value] : PrefStore::Instance().All()) {
        if (auto* i = std::get_if<int>(&value))
            out[key] = *i;
        else
            out[key] = std::get<std::string>(value);
    }
    // A value that is not valid UTF-8 (a store edited by hand) is shown with replacement
    // characters rather than ending the run.
    return out.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace hw
