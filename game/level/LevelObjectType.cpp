#include "game/level/LevelObjectType.h"

#include <array>
#include <string_view>

namespace hw {

namespace {
// Indexed by value.
constexpr std::array<std::string_view, LevelObjectTypeCount> c_Names = {
#define HW_LEVEL_OBJECT_TYPE_NAME(name, number) #name,
    HW_LEVEL_OBJECT_TYPES(HW_LEVEL_OBJECT_TYPE_NAME)
#undef HW_LEVEL_OBJECT_TYPE_NAME
};

// The list must run from 0 without gaps, so that a value is its own index in c_Names.
constexpr std::array<int, LevelObjectTypeCount> c_Numbers = {
#define HW_LEVEL_OBJECT_TYPE_NUMBER(name, number) number,
    HW_LEVEL_OBJECT_TYPES(HW_LEVEL_OBJECT_TYPE_NUMBER)
#undef HW_LEVEL_OBJECT_TYPE_NUMBER
};
constexpr bool NumberedInOrder() {
    for (int i = 0; i < LevelObjectTypeCount; ++i)
        if (c_Numbers[static_cast<std::size_t>(i)] != i) return false;
    return true;
}
static_assert(NumberedInOrder(), "every type from 0 to LevelObjectTypeCount - 1, in order");
}  // namespace

std::string LevelObjectTypeName(LevelObjectType type) {
    auto value = static_cast<std::int32_t>(type);
    if (value < 0 || value >= LevelObjectTypeCount) return std::to_string(value);
    return std::string(c_Names[static_cast<std::size_t>(value)]);
}

}  // namespace hw
