#pragma once
// The preference store as a JSON object, for seeding a run (--prefs) and reading it back
// (--dump-prefs): numbers are ints, strings are strings.

#include <string>

namespace hw {

// Writes each key of the JSON object into the store. Returns an error message, or empty.
std::string SeedPrefsFromJson(const std::string& text);
// Every key of the store and its value, as one JSON object.
std::string DumpPrefsAsJson();

}  // namespace hw
