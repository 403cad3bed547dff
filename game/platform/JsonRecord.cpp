#include "game/platform/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace hw {

std::optional<Json> ParseJson(std::string_view text, std::string_view what, bool quiet) {
    if (JsonNesting(text) > MaxJsonNesting) {
        if (!quiet)
            Log::Error("Can't parse " + std::string(what) + ": it nests deeper than " + std::to_string(MaxJsonNesting) +
                   " levels");
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        if (!quiet) Log::Error("Can't parse " + std::string(what) + ": " + e.what());
        return std::nullopt;
    }
}

double JsonFloat(float value) {
    // JSON has no NaN or infinity; nlohmann writes those as null, which reads back as the default.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
    if (error != std::errc()) return static_cast<double>(value);
    *end = '\0';
    // Readers parse to double and then narrow; keep the exact value if that would not
    // come back as the same float.
    double shortest = std::strtod(buffer, nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

std::string FieldPath::Text() const {
    std::string text = parent ? parent->Text() : std::string();
    if (key) {
        if (!text.empty()) text += '.';
        text += key;
    } else {
        text += '[' + std::to_string(index) + ']';
    }
    return text;
}

void RecordReport::Fault(const FieldPath* at, std::string_view field, std::string_view problem) {
    if (++_faults > LoggedFaults || _quiet) return;
    std::string where = at ? at->Text() : std::string();
    if (!field.empty()) {
        if (!where.empty()) where += '.';
        where.append(field);
    }
    Log::Error("Can't read " + _what + " as it is: " + (where.empty() ? "" : where + " ") + std::string(problem));
}

void RecordReport::Finish() const {
    if (_faults > LoggedFaults && !_quiet)
        Log::Error("Can't read " + _what + " as it is: " + std::to_string(_faults - LoggedFaults) + " more faults");
}

}  // namespace hw
