#include "game/platform/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace hw {

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Can't parse " + std::string(what) + ": " + e.what());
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

namespace detail {
void LogNotAnObject(std::string_view what) { Log::Error("Can't read " + std::string(what) + ": not a JSON object"); }
}  // namespace detail

}  // namespace hw
