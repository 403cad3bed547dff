#pragma once
// Planning a ball puzzle: which strike, from where, rolls the ball onto the floor button in
// the fewest moves. A struck ball rolls away from the strike along the axis until the cell
// before the next solid thing (a wall, a block, a raised column); holes do not stop it. A
// strike on the column button raises every lowered column and lowers every raised one.

#include <optional>
#include <vector>

#include "game/autoplay/RoomMap.h"

namespace hw::autoplay {

struct BallBoard {
    int width = 0;
    int height = 0;
    // The room without the ball and the columns: Free, Blocked, Hole or Breakable per cell
    // (x * height + z).
    std::vector<Ground> ground;
    GridPoint ball;
    std::vector<GridPoint> buttons;  // floor buttons
    struct Column {
        GridPoint cell;
        bool raised = false;
    };
    std::vector<Column> columns;
    std::optional<GridPoint> columnButton;
    GridPoint hero;
    bool sword = false;   // strikes from the next cell
    bool pistol = false;  // shots along a clear row or column
};

struct BallMove {
    enum class Kind { Push, ToggleColumns };
    Kind kind = Kind::Push;
    GridPoint stand;       // where the hero strikes or shoots from
    GridPoint direction;   // the roll, for a push
    GridPoint target;      // the ball, or the column button
    int movesLeft = 0;     // moves to the button, this one included
};

// The first move of a shortest solution; none when the button cannot be reached.
std::optional<BallMove> NextBallMove(const BallBoard& board);

}  // namespace hw::autoplay
