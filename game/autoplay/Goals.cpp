/*
 * Turns one line of milestone text into a goal with a kind, a room and sometimes a second room or
 * an item, and later tells from the game state whether that goal is reached. The two halves meet
 * in the goal's kind: the reader picks it by matching the text, and the check picks by it which
 * state to look at. The check keeps no memory of its own, so it can be asked at any time, and it
 * answers yes for a goal that was reached before anyone set out for it. Kinds the reader does not
 * produce, such as the crafting errands, are still checked here.
 */
#include "game/autoplay/Goals.h"

#include <algorithm>
#include <regex>

#include "engine/core/Runtime.h"
#include "game/state/DataKey.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "game/state/WorldGrid.h"

namespace hw::autoplay {

namespace {
// Searches the type names for an exact, case-sensitive match and gives none when there is none,
// which the reader turns into an error message.
std::optional<LevelObjectType> TypeNamed(const std::string& name) {
    for (int value = 0; value < LevelObjectTypeCount; ++value)
        if (LevelObjectTypeName(static_cast<LevelObjectType>(value)) == name) return static_cast<LevelObjectType>(value);
    return std::nullopt;
}

// The two rooms may be given in either order, and the first lock that joins them decides. A pair
// without a lock counts as open, so a door or rubble goal for such a pair reads as done.
bool SpecialDoorOpen(int a, int b) {
    for (const DoorData& door : WorldData::GetWorld().specialDoors) {
        const int first = WorldGrid::RoomNumberAt(door.roomsCoordinates[0]);
        const int second = WorldGrid::RoomNumberAt(door.roomsCoordinates[1]);
        if ((first == a && second == b) || (first == b && second == a)) return door.status == DoorStatus::Opened;
    }
    return true;  // no such lock: nothing to open
}

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
}  // namespace

std::optional<Goal> ReadMilestone(int room, const std::string& what, std::string& error) {
    Goal g;
    g.room = room;
    g.text = what;
    std::smatch m;
    using K = Goal::Kind;
    // regex_match must match the whole text, so extra words before or after a known phrase make it
    // fall through to the error at the end.
    if (std::regex_match(what, m, std::regex("open the (\\w+) chest"))) {
        auto type = TypeNamed(m[1]);
        if (!type) {
            error = "a chest of a type it does not know: " + what;
            return std::nullopt;
        }
        g.kind = K::OpenChest;
        g.item = *type;
    } else if (std::regex_match(what, std::regex("strike the button that opens the doors of room \\d+")) ||
               std::regex_match(what, std::regex("strike the button of room \\d+")) ||
               what == "strike the generator's button") {
        g.kind = K::StrikeButton;
    } else if (std::regex_match(what, std::regex("beat the enemies of room \\d+"))) {
        g.kind = K::BeatEnemies;
    } else if (what == "buy bombs") {
        g.kind = K::BuyBombs;
    } else if (what == "enter the logic machine's combination") {
        g.kind = K::LogicMachine;
    } else if (what == "roll the ball onto the floor button") {
        g.kind = K::RollBall;
    } else if (std::regex_match(what, m, std::regex("blow up the rubble between rooms (\\d+) and (\\d+)"))) {
        g.kind = K::BlowRubble;
        const int a = std::stoi(m[1]), b = std::stoi(m[2]);
        // The text may name the rooms in either order, and the goal wants the far one. For room 12
        // and "between rooms 11 and 12", a is 11, which is not the goal's room, so the other room
        // is 11.
        g.other = a == room ? b : a;
    } else if (what == "switch on the generator") {
        g.kind = K::SwitchOnGenerator;
    } else if (what == "win the shooting range") {
        g.kind = K::ShootingRange;
    } else if (what == "feed the fish the premium feed to open the hidden door") {
        g.kind = K::FeedFish;
    } else if (what == "craft the personal teleport") {
        g.kind = K::CraftTeleport;
    } else if (std::regex_match(what, m, std::regex("spend a (silver|gold) key on the door between rooms (\\d+) and (\\d+)"))) {
        g.kind = K::SpendKey;
        g.item = m[1] == "gold" ? LevelObjectType::GoldKey : LevelObjectType::SilverKey;
        const int a = std::stoi(m[2]), b = std::stoi(m[3]);
        g.other = a == room ? b : a;
    } else if (std::regex_match(what, m, std::regex("go from room (\\d+) into room (\\d+)"))) {
        g.kind = K::GoThrough;
        // Here the text's own first number replaces the room passed in, since the hero must start
        // from that side.
        g.room = std::stoi(m[1]);
        g.other = std::stoi(m[2]);
    } else if (std::regex_match(what, m, std::regex("teleport to room (\\d+)"))) {
        g.kind = K::Teleport;
        g.other = std::stoi(m[1]);
    } else if (what == "switch off the final boss's computer") {
        g.kind = K::SwitchOffComputer;
    } else {
        // The error text is written just on the failing paths; on success it keeps whatever the
        // caller had in it.
        error = "a milestone it does not know how to reach: room " + std::to_string(room) + ": " + what;
        return std::nullopt;
    }
    return g;
}

bool GoalDone(const Goal& g) {
    const WorldData& world = WorldData::GetWorld();
    const Inventory& inventory = Inventory::GetInstance();
    using K = Goal::Kind;
    switch (g.kind) {
        case K::OpenChest:
            // These two chests have flags of their own in the saved data, so they are told apart
            // by item before the room number is looked up.
            if (g.item == LevelObjectType::ChestHeartSupportDeveloper1) return GameData::GetData(DataKey::SupportRoomChestActivated1) == 1;
            if (g.item == LevelObjectType::ChestHeartSupportDeveloper2) return GameData::GetData(DataKey::SupportRoomChestActivated2) == 1;
            return Contains(world.activatedCollectables, g.room);
        // These five kinds share one record, the list of activated rooms, so two such goals in the
        // same room are done together.
        case K::StrikeButton:
        case K::BeatEnemies:
        case K::LogicMachine:
        case K::RollBall:
        case K::ShootingRange: return Contains(world.activatedRooms, g.room);
        case K::BuyBombs: return GameData::GetPlayer().BombsType > 0;
        case K::BlowRubble: return SpecialDoorOpen(g.room, g.other);
        // The generator and fish goals look at fixed rooms, whatever room the goal carries.
        case K::SwitchOnGenerator: return Contains(world.activatedCollectables, KnownRooms::GeneratorRoom);
        case K::FeedFish: return SpecialDoorOpen(KnownRooms::SupportRoom, KnownRooms::AboveSupportRoom);
        case K::CraftTeleport: return inventory.HasItem(LevelObjectType::PersonalTeleport);
        case K::SpendKey: return SpecialDoorOpen(g.room, g.other);
        // Being in the target room is the whole test, however the hero got there. It turns false
        // again once he leaves, unlike the goals read from lists.
        case K::GoThrough:
        case K::Teleport: return GameData::GetCurrentRoomNumber() == g.other;
        case K::RefillBombs: return inventory.ItemCount(LevelObjectType::Bomb) >= 5;
        case K::CraftSword: return GameData::GetPlayer().SwordType >= 2;
        case K::CraftPistol: return GameData::GetPlayer().PistolType >= 2;
        case K::BuyMedicalKit: return inventory.HasItem(LevelObjectType::MedicalKit);
        case K::SwitchOffComputer: {
            const std::string& scene = Runtime::Current().ActiveSceneName();
            return scene == "ComixScene" || scene == "CreditsScene";
        }
    }
    // Reached just by a kind value outside the cases above; it counts as not done.
    return false;
}

}  // namespace hw::autoplay
