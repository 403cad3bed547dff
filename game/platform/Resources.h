#pragma once
// Read-only game resources: text by path under the assets folder's Resources/.
// "Levels/88" reads Resources/Levels/88.json; "gamemap" reads Resources/gamemap.json.

#include <cstddef>
#include <optional>
#include <string>

namespace hw {

class Resources {
public:
    // The assets folder (the one that holds Resources/).
    static void SetAssetsRoot(const std::string& dir);
    static const std::string& AssetsRoot();
    // A folder that stands in for Resources/Levels/ in this run; empty to drop it.
    static void SetLevelsOverride(const std::string& dir);
    static const std::string& LevelsOverride();

    // The text of a resource, trying ".json", then ".txt", then the bare name. A path that
    // is absolute or climbs out with ".." is refused with a logged error, and so is a resource of
    // more than maxBytes, which is not read on.
    static std::optional<std::string> Load(const std::string& path, std::size_t maxBytes = static_cast<std::size_t>(-1));

private:
    static std::string s_assetsRoot;
    static std::string s_levelsOverride;
};

}  // namespace hw
