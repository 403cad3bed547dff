#pragma once
// Runs the real game in this process, headless at 60 frames a second, with the autoplay bot
// reaching the milestones given, from a saved game seeded by a JSON object, in the shipped
// world or in level files of the test's own.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hw::test {

struct BotRun {
    bool finished = false;
    std::string failure;
    std::vector<std::string> log;
    double seconds = 0;
    nlohmann::json prefs;  // the store at the end
    nlohmann::json scene;  // the scene at the end (SceneDump)
    bool Logged(const std::string& part) const;
    std::string LogText() const;
};

struct BotRoom {
    int number = 0;
    std::string level;  // the level file's JSON
};

// `rooms` empty: the shipped world.
BotRun RunBot(const std::string& prefs, const std::vector<std::pair<int, std::string>>& milestones,
              const std::vector<BotRoom>& rooms = {}, double seconds = 300, unsigned seed = 1);

// An 11 by 7 level: rows of the sketch from the Up side down, one character a cell
// ('.' floor, '#' low block, 'x' hole, 'b' box, '@' spawn, 'm' melee guard, 'k' the chest
// given, 'o' ball, '_' floor button, 'B' level button, 'T' teleport, 'S' bomb shop), doors
// as (direction, status) pairs.
std::string Sketch(const std::vector<std::string>& rows, const std::vector<std::pair<int, int>>& doors,
                   int chest = 0, int theme = 1);

}  // namespace hw::test
