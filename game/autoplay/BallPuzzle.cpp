/*
 * Searches breadth-first over states made of the ball's cell, whether the columns are toggled and
 * where the hero stands. For each state, reach floods the cells the hero can walk to, standFor
 * picks a striking cell among them, and each push or column strike that works adds a new state.
 * The first push that leaves the ball on a floor button is traced back to the move that began its
 * chain, and that move is returned with the count of moves to go. The board itself is not changed.
 */
#include "game/autoplay/BallPuzzle.h"

#include <algorithm>
#include <deque>
#include <map>
#include <tuple>

namespace hw::autoplay {

namespace {
constexpr GridPoint c_Axes[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

struct State {
    GridPoint ball;
    bool toggled = false;
    GridPoint hero;
};
}  // namespace

std::optional<BallMove> NextBallMove(const BallBoard& b) {
    auto contains = [&](GridPoint c) { return c.x >= 0 && c.y >= 0 && c.x < b.width && c.y < b.height; };
    auto ground = [&](GridPoint c) { return contains(c) ? b.ground[static_cast<size_t>(c.x * b.height + c.y)] : Ground::Blocked; };
    auto raised = [&](GridPoint c, bool toggled) {
        // toggled is relative to the board as given: a column that starts lowered is up while
        // toggled is true, and down again after a second strike.
        for (const auto& column : b.columns)
            if (column.cell == c) return column.raised != toggled;
        return false;
    };
    auto stopsBall = [&](GridPoint c, bool toggled) {
        return !contains(c) || ground(c) == Ground::Blocked || ground(c) == Ground::Breakable || raised(c, toggled);
    };
    auto walkable = [&](GridPoint c, GridPoint ball, bool toggled) {
        // A hole or a breakable keeps the hero out, although the ball rolls over a hole.
        return contains(c) && c != ball && ground(c) == Ground::Free && !raised(c, toggled);
    };
    // Where the hero can walk, as a flag per cell.
    auto reach = [&](const State& s) {
        std::vector<bool> seen(static_cast<size_t>(b.width * b.height), false);
        std::vector<GridPoint> stack{s.hero};
        seen[static_cast<size_t>(s.hero.x * b.height + s.hero.y)] = true;
        while (!stack.empty()) {
            GridPoint at = stack.back();
            stack.pop_back();
            for (GridPoint d : c_Axes) {
                GridPoint to = at + d;
                if (!walkable(to, s.ball, s.toggled) || seen[static_cast<size_t>(to.x * b.height + to.y)]) continue;
                seen[static_cast<size_t>(to.x * b.height + to.y)] = true;
                stack.push_back(to);
            }
        }
        return seen;
    };
    auto isButton = [&](GridPoint c) { return std::find(b.buttons.begin(), b.buttons.end(), c) != b.buttons.end(); };
    // A strike at `target` from a cell the hero reaches: beside it with the sword, or along a
    // clear line with the pistol. The cell nearest to the target wins.
    auto standFor = [&](GridPoint target, GridPoint away, const std::vector<bool>& reached, GridPoint ball, bool toggled)
        -> std::optional<GridPoint> {
        for (GridPoint from = target + away; contains(from); from = from + away) {
            const bool here = reached[static_cast<size_t>(from.x * b.height + from.y)];
            const bool adjacent = from == target + away;
            if (here && ((adjacent && b.sword) || b.pistol)) return from;
            // A hole does not end the line: the hero cannot stand in it, but may shoot across it
            // from further back.
            if (ground(from) == Ground::Blocked || raised(from, toggled) || from == ball) break;
        }
        return std::nullopt;
    };

    // A ball already on a button needs no move, and gives the same empty answer as a board without
    // a solution.
    if (isButton(b.ball)) return std::nullopt;
    struct Node {
        State state;
        int parent;
        BallMove move;
    };
    std::vector<Node> nodes{{{b.ball, false, b.hero}, -1, {}}};
    std::map<std::tuple<int, int, bool, int>, bool> visited;
    // Nodes are taken in the order they were added, so shorter chains come first. Reaching the
    // limit of 20000 nodes also ends in no move.
    for (size_t i = 0; i < nodes.size() && nodes.size() < 20000; ++i) {
        // A copy, because push_back below may reallocate the nodes.
        const State s = nodes[i].state;
        const auto reached = reach(s);
        int first = -1;
        // The lowest reached index stands for the whole connected area, so two states that differ
        // just in where the hero stands within one area count as the same.
        for (size_t k = 0; k < reached.size() && first < 0; ++k)
            if (reached[k]) first = static_cast<int>(k);
        if (!visited.emplace(std::tuple{s.ball.x, s.ball.y, s.toggled, first}, true).second) continue;
        auto found = [&](size_t node) {
            // Walk back to the move taken from the start.
            int depth = 0;
            size_t at = node;
            // Stops at the child of the start node 0. For a chain 0, 3, 9 it steps from 9 to 3, so
            // depth is 1 and movesLeft becomes 2.
            while (nodes[at].parent > 0) {
                at = static_cast<size_t>(nodes[at].parent);
                ++depth;
            }
            BallMove move = nodes[at].move;
            move.movesLeft = depth + 1;
            return move;
        };
        for (GridPoint d : c_Axes) {
            auto stand = standFor(s.ball, GridPoint{-d.x, -d.y}, reached, s.ball, s.toggled);
            if (!stand) continue;
            GridPoint to = s.ball;
            while (!stopsBall(to + d, s.toggled)) to = to + d;
            // The ball already rests against something solid on that side, so the strike would
            // change nothing.
            if (to == s.ball) continue;
            nodes.push_back({{to, s.toggled, *stand}, static_cast<int>(i), {BallMove::Kind::Push, *stand, d, s.ball, 0}});
            // The ball must come to rest on the button; rolling across one does not count.
            if (isButton(to)) return found(nodes.size() - 1);
        }
        if (b.columnButton) {
            for (GridPoint d : c_Axes) {
                auto stand = standFor(*b.columnButton, d, reached, s.ball, s.toggled);
                if (!stand) continue;
                nodes.push_back({{s.ball, !s.toggled, *stand}, static_cast<int>(i),
                                 {BallMove::Kind::ToggleColumns, *stand, d, *b.columnButton, 0}});
                break;
            }
        }
    }
    return std::nullopt;
}

}  // namespace hw::autoplay
