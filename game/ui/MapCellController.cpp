/*
 * Draws a map cell by choosing one of a few canonical exits sprites and a counter-clockwise turn,
 * then switching on the door and open-side parts that match the turned sides. SetDirections looks
 * the pair up in its tables and hands the result to Draw, which remembers sprite and angle;
 * ShownExits and ShownOpenSides work the visible sides out again from those two. With neither
 * exits nor an open side the cell goes dark and forgets its sprite. The tint from SetTheme is
 * independent of this, so the two can be called in either order.
 */
#include "game/ui/MapCellController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/level/GameMap.h"

namespace hw {

namespace {
// The index into this array is also the index into _exits and _open, so its order must stay the
// one in which the template passes its parts to SetBackgroundImage.
constexpr std::array<Direction, 4> Sides{Direction::Up, Direction::Right, Direction::Down, Direction::Left};

// One table line: the exits wanted, and the sprite and turn that show them. The angle must satisfy
// Turn(sprite->exits, angle) == exits, or the notches would appear on the wrong sides.
struct Row {
    Direction exits;
    const MapExitsSprite* sprite;
    float angle;
};
}  // namespace

void MapCellController::SetBackgroundImage(UiImage* image, std::array<GameObject*, 4> exits, std::array<GameObject*, 4> open) {
    _backgroundImage.Reset(image);
    for (size_t i = 0; i < 4; ++i) {
        _exits[i].Reset(exits[i]);
        _open[i].Reset(open[i]);
    }
}

// Works on the side bits: up 1, right 2, down 4, left 8. The angle is rounded to quarter turns and
// wrapped into 0 to 3, so -90 becomes three steps and 450 one. For example right and down (6)
// turned by 90 become up and right (3).
Direction MapCellController::Turn(Direction sides, float angle) {
    // Counter-clockwise a quarter turn takes the top to the left, the left to the bottom...
    int steps = ((static_cast<int>(std::lround(angle / 90.0f)) % 4) + 4) % 4;
    auto value = static_cast<int>(sides);
    for (int s = 0; s < steps; ++s) {
        int turned = 0;
        if (value & 1) turned |= 8;  // up -> left
        if (value & 8) turned |= 4;  // left -> down
        if (value & 4) turned |= 2;  // down -> right
        if (value & 2) turned |= 1;  // right -> up
        value = turned;
    }
    return static_cast<Direction>(value);
}

bool MapCellController::ShowsHidden() const { return _hiddenBackground && _hiddenBackground->ActiveSelf(); }

// Dark cells and cells without a chosen sprite report no sides, so a caller needs no check of its
// own before asking.
Direction MapCellController::ShownExits() const {
    if (!_sprite || ShowsHidden()) return Direction::None;
    return Turn(_sprite->exits, _angle);
}

Direction MapCellController::ShownOpenSides() const {
    if (!_sprite || ShowsHidden()) return Direction::None;
    return Turn(_sprite->open, _angle);
}

// Keeps the sprite's address, so the sprite must outlive the cell; the tables pass static members
// of the class. Both backgrounds are switched on and the dark look off, which also brings back a
// cell that was dark before.
void MapCellController::Draw(const MapExitsSprite& sprite, float angle) {
    _sprite = &sprite;
    _angle = angle;
    // The image itself stays upright (a cell is wider than tall); the turn shows in the parts.
    if (_backgroundImage) _backgroundImage->gameObject().SetActive(true);
    if (_superBackgroundImage) _superBackgroundImage->gameObject().SetActive(true);
    if (_hiddenBackground) _hiddenBackground->SetActive(false);
    // The parts stand apart from the turned image, one per screen side, each laid along its side.
    const Direction exits = Turn(sprite.exits, angle);
    const Direction open = Turn(sprite.open, angle);
    for (size_t i = 0; i < 4; ++i) {
        // Parts are switched off as well as on, so nothing from an earlier drawing stays visible.
        // A null part is skipped.
        if (_exits[i]) _exits[i]->SetActive(Has(exits, Sides[i]));
        if (_open[i]) _open[i]->SetActive(Has(open, Sides[i]));
    }
}

void MapCellController::SetDirections(Direction transitionDirection, Direction emptySideDirection) {
    using D = Direction;
    if (emptySideDirection == D::None) {
        if (transitionDirection == D::None) {
            if (_backgroundImage) _backgroundImage->gameObject().SetActive(false);
            if (_superBackgroundImage) _superBackgroundImage->gameObject().SetActive(false);
            if (_hiddenBackground) _hiddenBackground->SetActive(true);
            for (size_t i = 0; i < 4; ++i) {
                if (_exits[i]) _exits[i]->SetActive(false);
                if (_open[i]) _open[i]->SetActive(false);
            }
            // Without this reset Sprite and Angle would go on reporting the drawing that the dark
            // look has just replaced.
            _sprite = nullptr;
            _angle = 0;
            return;
        }
        // Single exits match exactly; multi-exit sets take the first row whose exits are all there.
        static const std::array<Row, 4> singles{{{D::Down, &_transitions1, 0},
                                                  {D::Right, &_transitions1, 90},
                                                  {D::Up, &_transitions1, 180},
                                                  {D::Left, &_transitions1, 270}}};
        for (const Row& row : singles)
            if (transitionDirection == row.exits) return Draw(*row.sprite, row.angle);
        // Larger sets must come first: up, right and down together also contain up and right, so a
        // two-exit row placed earlier would win and lose a door. The rows cover the four-exit set,
        // the four sets of three and the six pairs. Left and down, for instance, end at the last
        // row: right and down turned by 270.
        static const std::array<Row, 11> multiples{{{D::Up | D::Right | D::Down | D::Left, &_transitions4, 0},
                                                     {D::Up | D::Right | D::Down, &_transitions3, 90},
                                                     {D::Up | D::Right | D::Left, &_transitions3, 180},
                                                     {D::Up | D::Left | D::Down, &_transitions3, 270},
                                                     {D::Left | D::Right | D::Down, &_transitions3, 0},
                                                     {D::Up | D::Right, &_transitions2edge, 90},
                                                     {D::Up | D::Down, &_transitions2, 270},
                                                     {D::Up | D::Left, &_transitions2edge, 180},
                                                     {D::Right | D::Left, &_transitions2, 0},
                                                     {D::Right | D::Down, &_transitions2edge, 0},
                                                     {D::Left | D::Down, &_transitions2edge, 270}}};
        for (const Row& row : multiples)
            if (Has(transitionDirection, row.exits)) return Draw(*row.sprite, row.angle);
        return;
    }
    struct OpenRow {
        Direction exits, open;
        const MapExitsSprite* sprite;
        float angle;
    };
    // Here both the exits and the open side must match exactly. The turn applies to both: a door
    // down with the right side open, turned by 180, becomes a door up with the left side open, as
    // in the second row.
    static const std::array<OpenRow, 6> rows{{{D::None, D::Down, &_noTransitionWithEmptyDown, 0},
                                               {D::Up, D::Left, &_transitionDownWithEmptyRight, 180},
                                               {D::Right, D::Left, &_transitionLeftWithEmptyRight, 180},
                                               {D::Down, D::Up, &_transitionDownWithEmptyUp, 0},
                                               {D::Down, D::Right, &_transitionDownWithEmptyRight, 0},
                                               {D::Left, D::Right, &_transitionLeftWithEmptyRight, 0}}};
    for (const OpenRow& row : rows)
        if (transitionDirection == row.exits && emptySideDirection == row.open) return Draw(*row.sprite, row.angle);
    // Any other pair keeps the template look.
}

// Sets the colour and nothing else; whether the tinted image is visible is decided by
// SetDirections. A theme without a case of its own gets white.
void MapCellController::SetTheme(LevelTheme theme) {
    if (!_superBackgroundImage) return;
    switch (theme) {
    case LevelTheme::None: _superBackgroundImage->Color = Color(0.64f, 0.86f, 1.0f, 1.0f); break;
    case LevelTheme::Storehouse: _superBackgroundImage->Color = _storehouseColor; break;
    case LevelTheme::Hall: _superBackgroundImage->Color = _hallColor; break;
    case LevelTheme::Garden: _superBackgroundImage->Color = _gardenColor; break;
    case LevelTheme::FinalBossDungeon: _superBackgroundImage->Color = _bossColor; break;
    default: _superBackgroundImage->Color = Color::White(); break;
    }
}

}  // namespace hw
