/*
 * Turns the level enums into readable words for the editor's messages. Each public function owns a
 * constant table of value and name pairs and passes it to one shared search. A value that its
 * table lacks comes back as its number, so text about damaged level data still tells what was
 * stored.
 */
#include "game/editor/EditorNames.h"

#include <array>
#include <utility>

namespace hw::editor {

namespace {
// The enum type and the table length are both deduced from the arguments, so one search serves
// every table here, and a value of another enum does not compile.
template <class E, std::size_t N>
std::string NameIn(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [known, name] : names)
        if (known == value) return name;
    // A door status stored as 42, for example, reads "42".
    return std::to_string(static_cast<int>(value));
}
}  // namespace

std::string DirectionName(Direction direction) {
    // The length is written by hand: a new direction needs a row and a higher count. Too many rows
    // do not compile, while too few would leave pairs with a null name.
    static constexpr std::array<std::pair<Direction, const char*>, 5> names{{{Direction::None, "None"},
                                                                             {Direction::Up, "Up"},
                                                                             {Direction::Right, "Right"},
                                                                             {Direction::Down, "Down"},
                                                                             {Direction::Left, "Left"}}};
    return NameIn(names, direction);
}

std::string DoorStatusName(DoorStatus status) {
    // The editor puts these behind the direction, as in "Up(Opened)".
    static constexpr std::array<std::pair<DoorStatus, const char*>, 7> names{{{DoorStatus::Opened, "Opened"},
                                                                              {DoorStatus::EnemiesLocked, "EnemiesLocked"},
                                                                              {DoorStatus::RoomLocked, "RoomLocked"},
                                                                              {DoorStatus::LockedSilver, "LockedSilver"},
                                                                              {DoorStatus::BombLocked, "BombLocked"},
                                                                              {DoorStatus::LockedGold, "LockedGold"},
                                                                              {DoorStatus::Hidden, "Hidden"}}};
    return NameIn(names, status);
}

std::string LevelThemeName(LevelTheme theme) {
    // None has a row too, so a level without a theme reads "None" and not a number.
    static constexpr std::array<std::pair<LevelTheme, const char*>, 6> names{{{LevelTheme::None, "None"},
                                                                              {LevelTheme::Storehouse, "Storehouse"},
                                                                              {LevelTheme::Hall, "Hall"},
                                                                              {LevelTheme::Garden, "Garden"},
                                                                              {LevelTheme::ShootingRange, "ShootingRange"},
                                                                              {LevelTheme::FinalBossDungeon, "FinalBossDungeon"}}};
    return NameIn(names, theme);
}

std::string LevelSizeTypeName(LevelSizeType sizeType) {
    // The strings repeat the enumerators letter for letter, HightA included.
    static constexpr std::array<std::pair<LevelSizeType, const char*>, 4> names{{{LevelSizeType::Default, "Default"},
                                                                                 {LevelSizeType::HightA, "HightA"},
                                                                                 {LevelSizeType::WideA, "WideA"},
                                                                                 {LevelSizeType::WideB, "WideB"}}};
    return NameIn(names, sizeType);
}

}  // namespace hw::editor
