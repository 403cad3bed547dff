#include "game/state/GameData.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/platform/PrefStore.h"
#include "game/state/Inventory.h"

namespace hw {

PartsAmountChangedEvent GameData::OnPartsAmountChanged;
GridPoint GameData::s_CurrentRoomCoordinates;
GridPoint GameData::s_RoomTransitionDirection;
std::optional<WorldFogData> GameData::worldFogData;
bool GameData::s_Initialized = false;

namespace {
const std::string c_RoomXKey = "room-x";
const std::string c_RoomYKey = "room-y";
const std::string c_TransitionXKey = "room-transition-x";
const std::string c_TransitionYKey = "room-transition-y";
const std::string c_PlayerKey = "player-data";
const std::string c_WorldKey = "world-data";
const std::string c_FogKey = "world-fog-data";
const std::string c_InventoryKey = "inventory-data";
const std::string c_LevelPlayerKeyPrefix = "level-player-data-";

WorldFogData NewWorldFog() {
    WorldFogData fog;
    fog.world[static_cast<std::size_t>(WorldGrid::FlatIndex(KnownRooms::FirstRevealedCoordinates))] = true;
    return fog;
}

// The damaged text last reported for each key.
std::map<std::string, std::string>& ReportedRecords() {
    static std::map<std::string, std::string> reported;
    return reported;
}

// The text of a stored record that could not be read as it was, kept the first time under
// "<key>-unreadable" before the repaired record is saved over it: nothing the player had goes
// unseen. The full reset deletes it with the rest.
void KeepUnreadable(const std::string& key, const std::string& text) {
    PrefStore& store = PrefStore::Instance();
    const std::string aside = key + GameData::UnreadableSuffix;
    if (store.HasKey(aside)) return;
    store.SetString(aside, text);
    Log::Error("Kept the stored text of " + key + " under " + aside);
}

// A stored record. Absent: none. Text that does not read, or a record too large to be one:
// logged, kept aside, none. A record with faults: each logged, the text kept aside, and the
// record read with its faults put right.
template <class T> std::optional<T> ReadRecord(const std::string& key) {
    std::optional<PrefStore::Value> value = PrefStore::Instance().Get(key);
    if (!value) return std::nullopt;
    if (auto* number = std::get_if<int>(&*value)) {
        Log::Error("Can't read " + key + ": it holds the number " + std::to_string(*number) + ", not a record");
        KeepUnreadable(key, std::to_string(*number));
        return std::nullopt;
    }
    const std::string& text = std::get<std::string>(*value);
    if (text.empty()) return std::nullopt;
    if (text.size() > GameData::MaxRecordBytes) {
        Log::Error("Can't read " + key + ": it holds " + std::to_string(text.size()) + " bytes, more than the " +
                   std::to_string(GameData::MaxRecordBytes) + " a record may have");
        KeepUnreadable(key, text);
        return std::nullopt;
    }
    // Records read on every use (the player's) would say the same again each time: once is enough.
    auto reported = ReportedRecords().find(key);
    const bool again = reported != ReportedRecords().end() && reported->second == text;
    JsonRead<T> read = ReadJsonRecord<T>(text, key, again);
    if (read.faults > 0 && !again) {
        ReportedRecords()[key] = text;
        KeepUnreadable(key, text);
    }
    return read.record;
}

// An int key of the save: absent gives the default quietly; text, or a value outside
// [min, max], gives it with a logged error and `valid` false.
struct StoredInt {
    int value;
    bool valid;
};
StoredInt ReadStoredInt(const std::string& key, int defaultValue, int min, int max) {
    std::optional<PrefStore::Value> value = PrefStore::Instance().Get(key);
    if (!value) return {defaultValue, true};
    if (auto* number = std::get_if<int>(&*value); number && *number >= min && *number <= max) return {*number, true};
    const std::string shown =
        std::holds_alternative<int>(*value) ? std::to_string(std::get<int>(*value)) : "a text";
    Log::Error("Stored " + key + " is " + shown + ", not a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + "; using " + std::to_string(defaultValue));
    return {defaultValue, false};
}
}  // namespace

// ---- World grid and current room ----

void GameData::Initialize() {
    // Only the grid and the rows above it hold rooms; anything else would index outside the
    // world, so a damaged save restarts in the start room. A transition is one step or none.
    StoredInt x = ReadStoredInt(c_RoomXKey, startCoordinates.x, 0, WorldGrid::Width - 1);
    StoredInt y = ReadStoredInt(c_RoomYKey, startCoordinates.y, 0, WorldGrid::MaxRoomY);
    StoredInt tx = ReadStoredInt(c_TransitionXKey, 0, -1, 1);
    StoredInt ty = ReadStoredInt(c_TransitionYKey, 0, -1, 1);
    GridPoint room{x.value, y.value};
    GridPoint transition{tx.valid && ty.valid ? GridPoint{tx.value, ty.value} : GridPoint{}};
    if (!x.valid || !y.valid) {
        // One coordinate alone would name some other room: both go back to the start.
        Log::Error("Stored room is outside the world; using the start room");
        room = startCoordinates;
        transition = {};
    }
    if (GridPoint move = WorldGrid::SpecialMove(WorldGrid::ValueAt(room)); move != GridPoint{}) {
        // The second half of a two-cell room: the room itself is one step over.
        Log::Error("Stored room (" + std::to_string(room.x) + ", " + std::to_string(room.y) +
                   ") is the second half of a room; using the room itself");
        room = room + move;
    }
    s_CurrentRoomCoordinates = room;
    s_RoomTransitionDirection = transition;
    s_Initialized = true;
}

void GameData::EnsureInitialized() {
    if (!s_Initialized) Initialize();
}

GridPoint GameData::GetCurrentRoomCoordinates() {
    EnsureInitialized();
    return s_CurrentRoomCoordinates;
}

int GameData::GetCurrentRoomNumber() {
    EnsureInitialized();
    return WorldGrid::RoomNumberAt(s_CurrentRoomCoordinates);
}

GridPoint GameData::GetRoomTransitionDirection() {
    EnsureInitialized();
    return s_RoomTransitionDirection;
}

CurrentRoom GameData::GetCurrentRoom() {
    EnsureInitialized();
    return {s_CurrentRoomCoordinates, GetCurrentRoomNumber(), s_RoomTransitionDirection};
}

void GameData::SetNewRoom(GridPoint newRoom, bool teleport) {
    EnsureInitialized();
    // The position, the transition and the fog are one change.
    PrefStore::Group change;
    if (teleport) {
        s_CurrentRoomCoordinates = newRoom;
        s_RoomTransitionDirection = {};
    } else {
        WorldGrid::Move move = WorldGrid::Walk(s_CurrentRoomCoordinates, newRoom);
        s_CurrentRoomCoordinates = move.room;
        s_RoomTransitionDirection = move.transition;
    }
    StoreCurrentRoom();
    RevealCurrentRoom();
}

void GameData::StoreCurrentRoom() {
    PrefStore& store = PrefStore::Instance();
    store.SetInt(c_RoomXKey, s_CurrentRoomCoordinates.x);
    store.SetInt(c_RoomYKey, s_CurrentRoomCoordinates.y);
    store.SetInt(c_TransitionXKey, s_RoomTransitionDirection.x);
    store.SetInt(c_TransitionYKey, s_RoomTransitionDirection.y);
}

namespace {
// The fog cells of the room at `room`: its own and, for the two-cell rooms, the second half
// (the right halves of rooms 2, 4 and 35, the lower half of room 58). None above the grid.
std::vector<std::size_t> RoomFogCells(GridPoint room) {
    if (!WorldGrid::Contains(room)) return {};
    const int index = WorldGrid::FlatIndex(room);
    std::vector<std::size_t> cells{static_cast<std::size_t>(index)};
    if (room == GridPoint{1, 7} || room == GridPoint{3, 7} || room == GridPoint{10, 5})
        cells.push_back(static_cast<std::size_t>(index + WorldGrid::Height));
    if (room == GridPoint{9, 3}) cells.push_back(static_cast<std::size_t>(index - 1));
    return cells;
}
}  // namespace

void GameData::RevealCurrentRoom() {
    const std::vector<std::size_t> cells = RoomFogCells(s_CurrentRoomCoordinates);
    if (cells.empty()) return;  // rooms above the grid have no fog cell
    WorldFogData& fog = GetWorldFog();
    if (fog.world[cells.front()]) return;
    for (std::size_t cell : cells) fog.world[cell] = true;
    SaveWorldFog();
}

IconType GameData::GetRoomIcon(int number) {
    using enum IconType;
    switch (number) {
    case 6: return Pharmacy;
    case 9:
    case 14:
    case 29:
    case 46:
    case 74:
    case 91: return Teleport;
    case 12: return Evil;
    case 23:
    case 47:
    case 50:
    case 65:
    case 93: return Heal;
    case 27:
    case 79:
    case 86: return BombShop;
    case KnownRooms::Home: return Home;
    case 44:
    case 72: return Wrench;
    default: return None;
    }
}

// ---- Fog of war ----

WorldFogData& GameData::GetWorldFog() {
    if (!worldFogData) worldFogData = ReadRecord<WorldFogData>(c_FogKey).value_or(NewWorldFog());
    return *worldFogData;
}

void GameData::SaveWorldFog() { PrefStore::Instance().SetString(c_FogKey, ToJsonText(GetWorldFog())); }

void GameData::OpenWorldFogCell(GridPoint coordinates) {
    if (!WorldGrid::Contains(coordinates)) return;
    GetWorldFog().world[static_cast<std::size_t>(WorldGrid::FlatIndex(coordinates))] = true;
    SaveWorldFog();
}

void GameData::CloseWorldFogRoom(GridPoint room) {
    // The second cell of a two-cell room is no room of its own: its fog is the room's.
    if (!WorldGrid::Contains(room) || WorldGrid::IsSpecial(WorldGrid::ValueAt(room))) return;
    WorldFogData& fog = GetWorldFog();
    bool changed = false;
    for (std::size_t cell : RoomFogCells(room)) {
        changed = changed || fog.world[cell];
        fog.world[cell] = false;
    }
    if (changed) SaveWorldFog();
}

// ---- Flags, counters and records ----

int GameData::GetData(DataKey key) { return ReadStoredInt(DataKeyName(key), 0, 0, DataKeyMax(key)).value; }

void GameData::SetData(DataKey key, int value) {
    PrefStore::Instance().SetInt(DataKeyName(key), value);
    if (key == DataKey::Coins) OnPartsAmountChanged.Invoke(value);
}

PlayerData GameData::GetPlayer() { return ReadRecord<PlayerData>(c_PlayerKey).value_or(GetDefaultPlayer()); }

void GameData::SavePlayer(const PlayerData& player) { PrefStore::Instance().SetString(c_PlayerKey, ToJsonText(player)); }

WorldData GameData::LoadOrCreateWorld() {
    std::optional<WorldData> world = ReadRecord<WorldData>(c_WorldKey);
    if (!world) return WorldData::CreateNew();
    if (world->Version == WorldData::CurrentVersion) return *world;
    // The upgrade's inventory and the upgraded world are one change.
    PrefStore::Group change;
    if (world->Version == 0) {
        world->specialDoors.emplace_back(KnownRooms::SupportRoomCoordinates, KnownRooms::AboveSupportRoomCoordinates,
                                         DoorStatus::Hidden);
        // Saves of version 0 took the rocket boots without keeping them.
        Inventory& inventory = Inventory::GetInstance();
        if (world->IsCollectableActivated(KnownRooms::RocketBootsRoom) && !inventory.HasItem(LevelObjectType::ChestRocketBoots))
            inventory.AddItem(LevelObjectType::ChestRocketBoots, 1);
        Log::Info("World updated from ver. 0 to 1");
        world->Version = WorldData::CurrentVersion;
    }
    SaveWorld(*world);
    return *world;
}

void GameData::SaveWorld(const WorldData& world) {
    std::string json = ToJsonText(world);
    Log::Info("Saving world. " + json);
    PrefStore::Instance().SetString(c_WorldKey, json);
}

Inventory GameData::GetInventory() { return ReadRecord<Inventory>(c_InventoryKey).value_or(Inventory{}); }

void GameData::SaveInventory(const Inventory& inventory) {
    std::string json = ToJsonText(inventory);
    Log::Info("Saving inventory. " + json);
    PrefStore::Instance().SetString(c_InventoryKey, json);
}

std::optional<LevelPlayerData> GameData::LoadLevelPlayerData(int levelNumber) {
    return ReadRecord<LevelPlayerData>(c_LevelPlayerKeyPrefix + std::to_string(levelNumber));
}

void GameData::SaveLevelPlayerData(int levelNumber, const LevelPlayerData& playerData) {
    std::string json = ToJsonText(playerData);
    Log::Info(json);
    PrefStore::Instance().SetString(c_LevelPlayerKeyPrefix + std::to_string(levelNumber), json);
}

// ---- Restarts ----

void GameData::RestarAfterDeath() {
    // Once the generator room is cleared, the hero restarts at home beside it.
    const GridPoint restartRoom =
        WorldData::GetWorld().IsRoomActivated(KnownRooms::GeneratorRoom) ? KnownRooms::HomeCoordinates : startCoordinates;
    s_CurrentRoomCoordinates = restartRoom;
    s_RoomTransitionDirection = {};
    s_Initialized = true;
    // The restart room and the healed hero are one change.
    PrefStore::Group change;
    StoreCurrentRoom();

    PlayerData player = GetPlayer();
    player.Health = player.MaxHealth;
    SavePlayer(player);
}

void GameData::FullResetGameData() {
    PrefStore& store = PrefStore::Instance();
    store.DeleteAll();
    store.Flush();
    ReportedRecords().clear();
    Inventory::FullReset();
    WorldData::LoadedWorld.reset();
    worldFogData.reset();
    s_Initialized = false;
    Initialize();
}

void GameData::DropCaches() {
    ReportedRecords().clear();
    Inventory::Instance.reset();
    WorldData::LoadedWorld.reset();
    worldFogData.reset();
    s_Initialized = false;
}

}  // namespace hw
