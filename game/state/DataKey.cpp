#include "game/state/DataKey.h"

#include <array>
#include <string_view>

namespace hw {

namespace {
// Indexed by value.
constexpr std::array<std::string_view, 14> c_Names = {
    "Coins",
    "StorylineProgress",
    "MeleeClickMeButtonAnimation",
    "RangeClickMeButtonAnimation",
    "BombClickMeButtonAnimation",
    "JumpClickMeButtonAnimation",
    "MapClickMeButtonAnimation",
    "TeleportClickMeButtonAnimation",
    "SoundEffectsDisabled",
    "MusicDisabled",
    "SupportRoomFloorActivated1",
    "SupportRoomFloorActivated2",
    "SupportRoomChestActivated1",
    "SupportRoomChestActivated2",
};
}  // namespace

int DataKeyMax(DataKey key) {
    switch (key) {
        case DataKey::Coins: return MaxCoins;
        // Stages past the last the game knows are a later game's, kept as they are.
        case DataKey::StorylineProgress: return MaxStoryStage;
        default: return 1;
    }
}

std::string DataKeyName(DataKey key) {
    auto value = static_cast<std::int32_t>(key);
    if (value < 0 || static_cast<std::size_t>(value) >= c_Names.size()) return std::to_string(value);
    return std::string(c_Names[static_cast<std::size_t>(value)]);
}

}  // namespace hw
