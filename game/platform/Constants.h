#pragma once
// Fixed settings of the game: the links it opens in the browser. Each is a build setting
// (HATCHWORKS_STORE_URL, HATCHWORKS_INSTAGRAM_URL, HATCHWORKS_VK_URL), so a release points
// them at the game's real pages without a code change.

#include <string>

namespace hw {

class Constants {
public:
    // The game's page in the store, for rating it.
    static std::string GetCurrentPlatformAppLink();
    static std::string GetInstagramLink();
    static std::string GetVkLink();
};

}  // namespace hw
