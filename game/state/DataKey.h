#pragma once
// Integer flags and counters of the save, each stored under the value's own name ("Coins").

#include <cstdint>
#include <string>

namespace hw {

enum class DataKey : std::int32_t {
    Coins = 0,
    StorylineProgress = 1,
    MeleeClickMeButtonAnimation = 2,
    RangeClickMeButtonAnimation = 3,
    BombClickMeButtonAnimation = 4,
    JumpClickMeButtonAnimation = 5,
    MapClickMeButtonAnimation = 6,
    TeleportClickMeButtonAnimation = 7,
    SoundEffectsDisabled = 8,
    MusicDisabled = 9,
    SupportRoomFloorActivated1 = 10,
    SupportRoomFloorActivated2 = 11,
    SupportRoomChestActivated1 = 12,
    SupportRoomChestActivated2 = 13,
};

// The store key of a value; a number outside the list reads as its decimal digits.
std::string DataKeyName(DataKey key);

// Coins stay far enough below the int range that no reward can overflow them.
constexpr int MaxCoins = 1'000'000'000;
constexpr int MaxStoryStage = 1'000'000;
// The largest value a key holds: MaxCoins for Coins, MaxStoryStage for StorylineProgress, 1 for
// the flags. None is below 0.
int DataKeyMax(DataKey key);

}  // namespace hw
