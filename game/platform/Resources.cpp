#include "game/platform/Resources.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "game/platform/AppServices.h"

namespace hw {

std::string Resources::s_assetsRoot = "assets";
std::string Resources::s_levelsOverride;

namespace {
// Resource paths are relative and stay inside the root: no absolute paths, no "..", no
// backslashes or NULs that another layer might read differently.
bool IsSafeResourcePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos)
        return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}
}  // namespace

void Resources::SetAssetsRoot(const std::string& dir) { s_assetsRoot = dir; }
const std::string& Resources::AssetsRoot() { return s_assetsRoot; }
void Resources::SetLevelsOverride(const std::string& dir) { s_levelsOverride = dir; }
const std::string& Resources::LevelsOverride() { return s_levelsOverride; }

std::optional<std::string> Resources::Load(const std::string& path, std::size_t maxBytes) {
    if (!IsSafeResourcePath(path)) {
        Log::Error("Refused resource path \"" + path + "\": it must stay inside Resources/");
        return std::nullopt;
    }
    std::filesystem::path base = std::filesystem::path(s_assetsRoot) / "Resources" / path;
    const std::string levelsPrefix = "Levels/";
    if (!s_levelsOverride.empty() && path.compare(0, levelsPrefix.size(), levelsPrefix) == 0)
        base = std::filesystem::path(s_levelsOverride) / path.substr(levelsPrefix.size());

    for (const char* extension : {".json", ".txt", ""}) {
        std::filesystem::path candidate = base;
        candidate += extension;
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        // A file that exists but cannot be read, or is too large, is the answer: no other form
        // of the name stands in for it.
        return AppServices::ReadTextFile(candidate.string(), maxBytes);
    }
    return std::nullopt;
}

}  // namespace hw
