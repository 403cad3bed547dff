#pragma once
// The interface's icons, drawn in code into the interface atlas (UiAtlas::AddIcon) the first
// time each is asked for. Action icons are white glyphs with a soft shadow, made to sit on a
// coloured disc; the others (heart, coin, keys, medical kit) carry their own colours. Give an
// image one with `image->Icon = HudIcons::Id(HudIcon::Sword)`; white leaves its colours as
// drawn, another colour tints them.

#include <string_view>

namespace hw {

enum class HudIcon {
    Sword,
    Pistol,
    Bomb,
    Jump,
    Use,
    Take,
    Map,
    Teleport,
    Inventory,
    Pause,
    Heart,
    Coin,
    Key,
    MedicalKit,
    // The health bar's fill: a green band, lighter at the top.
    HealthFill,
};
inline constexpr int HudIconCount = 15;

namespace HudIcons {

int Id(HudIcon icon);
std::string_view Name(HudIcon icon);

}  // namespace HudIcons
}  // namespace hw
