#pragma once
// Fighting the room's fighters the way a player does, with the ways of fighting the fight bot
// plays (tests/tools/FightBot.cpp): out of the way of shots, shells, leaps, beams and raised
// turrets first; then the sword from an arm's length, the pistol from a distance at what flies
// or shoots, and bombs at the bosses that ask for them. It finds its way round the room's
// walls and blocks with the room map.

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/autoplay/ShotDodge.h"
#include "game/autoplay/Sight.h"
#include "game/autoplay/Walker.h"

namespace hw::autoplay {

class Fighter {
public:
    // One frame against the nearest of `foes` (not empty).
    void Fight(Hands& hands, Walker& walker, const std::vector<Foe>& foes);
    // One frame of keeping out of harm's way; true when it moved the hero.
    bool Dodge(Hands& hands, Walker& walker, const Foe* target);
    // Log lines that tell what the fighters do ("Start jump!").
    void Heard(std::string_view line, const Sight& sight);
    void Reset();

    int strikes = 0;
    int shots = 0;
    int bombs = 0;

private:
    Vec3 Escape(Hands& hands, const Vec3& hero, const Foe* target);
    bool KeepClearOfBombs(Hands& hands, Walker& walker);

    ShotDodge _dodge;
    std::map<const GameObject*, double> _bombsLit;
    bool _leaping = false;
    double _leapSince = 0;
    Vec3 _leapTarget;
};

}  // namespace hw::autoplay
