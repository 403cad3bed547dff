#pragma once
// One cell of the world map screen: the exits of a visited room drawn by one of a few exits
// sprites turned to fit, the theme tint behind them, and the dark look of an unvisited or
// exitless room.
//
// An exits sprite here is a drawing in a canonical orientation: the sides where it shows a
// door and the side it shows open (no wall, towards the other half of a two-cell room).
// SetDirections picks the sprite and the counter-clockwise turn; the drawing shows the turned
// sides as notches (doors) and a light band (open side) on the cell's edges.
//
// Expects of its object: set by the map cell template: the background image, the four door
// notches and four open bands (one per screen side: "ExitUp", "OpenLeft", ...), the tinted
// image behind them, and the hidden look.

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "game/level/Direction.h"
#include "game/level/LevelTheme.h"

namespace hw {

struct MapExitsSprite {
    Direction exits = Direction::None;
    Direction open = Direction::None;
    bool operator==(const MapExitsSprite&) const = default;
};

class MapCellController : public Component {
public:
    // The sprites, drawn as their names say.
    static constexpr MapExitsSprite _transitions1{Direction::Down, Direction::None};
    static constexpr MapExitsSprite _transitions2{static_cast<Direction>(8 | 2), Direction::None};
    static constexpr MapExitsSprite _transitions2edge{static_cast<Direction>(2 | 4), Direction::None};
    static constexpr MapExitsSprite _transitions3{static_cast<Direction>(8 | 2 | 4), Direction::None};
    static constexpr MapExitsSprite _transitions4{static_cast<Direction>(1 | 2 | 4 | 8), Direction::None};
    static constexpr MapExitsSprite _transitionLeftWithEmptyRight{Direction::Left, Direction::Right};
    static constexpr MapExitsSprite _transitionDownWithEmptyRight{Direction::Down, Direction::Right};
    static constexpr MapExitsSprite _transitionDownWithEmptyUp{Direction::Down, Direction::Up};
    static constexpr MapExitsSprite _noTransitionWithEmptyDown{Direction::None, Direction::Down};

    // Theme tints, set in the template.
    Color _storehouseColor{0.85f, 0.62f, 0.35f, 1};
    Color _hallColor{0.45f, 0.55f, 0.95f, 1};
    Color _gardenColor{0.45f, 0.85f, 0.45f, 1};
    Color _bossColor{0.85f, 0.30f, 0.30f, 1};

    // Set by the template. Sides in the order Up, Right, Down, Left.
    void SetBackgroundImage(UiImage* image, std::array<GameObject*, 4> exits, std::array<GameObject*, 4> open);
    void SetSuperBackgroundImage(UiImage* image) { _superBackgroundImage.Reset(image); }
    void SetHiddenBackground(GameObject* hidden) { _hiddenBackground.Reset(hidden); }

    void SetDirections(Direction transitionDirection, Direction emptySideDirection);
    void SetTheme(LevelTheme theme);

    // What SetDirections chose: none while the cell keeps its template look or shows dark.
    const MapExitsSprite* Sprite() const { return _sprite; }
    float Angle() const { return _angle; }
    bool ShowsHidden() const;
    // The screen sides the drawing now shows as doors and as open.
    Direction ShownExits() const;
    Direction ShownOpenSides() const;

    // A side set turned counter-clockwise by a multiple of 90 degrees.
    static Direction Turn(Direction sides, float angle);

private:
    void Draw(const MapExitsSprite& sprite, float angle);

    Ref<UiImage> _backgroundImage;
    Ref<UiImage> _superBackgroundImage;
    Ref<GameObject> _hiddenBackground;
    std::array<Ref<GameObject>, 4> _exits;
    std::array<Ref<GameObject>, 4> _open;
    const MapExitsSprite* _sprite = nullptr;
    float _angle = 0;
};

}  // namespace hw
