#pragma once
// The look of the in-game interface in one place: colours, sizes and the shapes that stand for
// icons. The layout (where each element sits) is in InterfaceLayout.cpp and CombatHud.cpp;
// both read their looks from here, so a restyle starts and mostly ends in this file.
//
// Sizes are canvas reference units (1920 x 1080, scaled to the screen).

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

namespace hw::HudStyle {

// Text.
inline const Color TextLight{0.95f, 0.96f, 0.98f, 1};
inline const Color TextDark{0.08f, 0.08f, 0.1f, 1};
inline const Color TextDim{0.70f, 0.74f, 0.80f, 1};
constexpr float TitleSize = 64;
constexpr float BodySize = 44;
constexpr float LabelSize = 40;
constexpr float CounterSize = 56;

// Panels over the game: a dimmed screen that takes every tap, and the window on it.
inline const Color Backdrop{0.0f, 0.0f, 0.02f, 0.72f};
inline const Color Window{0.10f, 0.12f, 0.17f, 0.97f};
inline const Color WindowEdge{0.35f, 0.55f, 0.80f, 1};
inline const Color SmallMessageBack{0.06f, 0.08f, 0.12f, 0.85f};

// Buttons.
inline const Color UseButton{0.25f, 0.70f, 0.45f, 0.92f};
inline const Color BuyButton{0.95f, 0.70f, 0.20f, 0.95f};
inline const Color TakeButton{0.45f, 0.50f, 0.60f, 0.85f};
inline const Color MenuButton{0.25f, 0.45f, 0.75f, 0.95f};
inline const Color CloseButton{0.75f, 0.28f, 0.25f, 0.95f};
inline const Color MapButton{0.85f, 0.75f, 0.45f, 0.92f};
inline const Color TeleportButton{0.35f, 0.80f, 0.95f, 0.92f};
constexpr Vec2 InteractionButtonSize{330, 130};
constexpr Vec2 TakeButtonSize{230, 100};
constexpr Vec2 CornerButtonSize{175, 140};
constexpr Vec2 CloseButtonSize{110, 110};

// The action buttons: round, an icon on the action's colour (ART_DIRECTION.md).
constexpr float ActionButtonSize = 200;
inline const Color MeleeColor{0.86f, 0.30f, 0.26f, 0.95f};
inline const Color ShootColor{0.22f, 0.55f, 0.92f, 0.95f};
inline const Color BombColor{0.22f, 0.23f, 0.27f, 0.95f};
inline const Color JumpColor{0.30f, 0.76f, 0.40f, 0.95f};
inline const Color CounterBack{0.05f, 0.06f, 0.09f, 0.92f};
constexpr float CornerButtonIcon = 150;
inline const Color InventoryButton{0.55f, 0.42f, 0.78f, 0.92f};
inline const Color PauseButton{0.06f, 0.08f, 0.12f, 0.7f};

// Health: a heart and a rounded bar; the fill's own colours are drawn (a white tint), red
// below a third.
inline const Color HealthBack{0.05f, 0.06f, 0.09f, 0.82f};
inline const Color HealthFillHigh{0.45f, 0.92f, 0.62f, 1};
inline const Color HealthFillLow{0.95f, 0.55f, 0.45f, 1};

// Icons of the top bar.
constexpr Vec2 IconSize{100, 100};
inline const Color SilverKey{0.82f, 0.85f, 0.92f, 1};
inline const Color GoldKey{1.0f, 0.80f, 0.25f, 1};
inline const Color Coins{1.0f, 0.82f, 0.25f, 1};

// The world map.
inline const Color MapCellHidden{0.07f, 0.08f, 0.11f, 1};
inline const Color MapCellInner{0.12f, 0.14f, 0.20f, 0.92f};
inline const Color MapExit{0.97f, 0.97f, 1.0f, 1};
inline const Color MapOpenSide{0.12f, 0.14f, 0.20f, 0.92f};
inline const Color MapQuestion{0.95f, 0.85f, 0.35f, 1};

// Crafting.
inline const Color RecipeAvailable{0.22f, 0.50f, 0.35f, 1};
inline const Color RecipeLocked{0.22f, 0.24f, 0.28f, 1};
inline const Color RecipeCrafted{0.55f, 0.45f, 0.20f, 1};
inline const Color InventoryCell{0.20f, 0.26f, 0.36f, 1};

// The fish-feed packs.
inline const Color FeedRegular{0.85f, 0.72f, 0.45f, 1};
inline const Color FeedTasty{0.95f, 0.60f, 0.35f, 1};
inline const Color FeedPremium{0.75f, 0.60f, 0.95f, 1};

}  // namespace hw::HudStyle
