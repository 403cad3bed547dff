/*
 * Supplies the links as strings fixed at compile time: a macro the build defines wins, and
 * otherwise the #ifndef default here is compiled in and returned.
 */
#include "game/platform/Constants.h"

#ifndef HATCHWORKS_STORE_URL
#define HATCHWORKS_STORE_URL "https://hatchworks.example/"
#endif
#ifndef HATCHWORKS_INSTAGRAM_URL
#define HATCHWORKS_INSTAGRAM_URL "https://www.instagram.com/"
#endif
#ifndef HATCHWORKS_VK_URL
#define HATCHWORKS_VK_URL "https://vk.com/"
#endif

namespace hw {

std::string Constants::GetCurrentPlatformAppLink() { return HATCHWORKS_STORE_URL; }
std::string Constants::GetInstagramLink() { return HATCHWORKS_INSTAGRAM_URL; }
std::string Constants::GetVkLink() { return HATCHWORKS_VK_URL; }

}  // namespace hw
