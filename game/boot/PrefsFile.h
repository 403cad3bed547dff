#pragma once
// The preference store as a JSON object, for seeding a run (--prefs) and reading it back
// (--dump-prefs): numbers are ints, strings are strings.

#include <cstddef>
#include <string>

namespace hw {

// What a seed may hold: a real save has a few dozen keys and records of a few kilobytes.
constexpr std::size_t MaxSeedKeys = 10000;
constexpr std::size_t MaxSeedKeyBytes = 256;
constexpr std::size_t MaxSeedTextBytes = 1u << 20;

// Writes each key of the JSON object into the store. Returns an error message, or empty.
std::string SeedPrefsFromJson(const std::string& text);
// Every key of the store and its value, as one JSON object.
std::string DumpPrefsAsJson();

}  // namespace hw
