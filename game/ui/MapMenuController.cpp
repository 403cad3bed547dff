/*
 * Rebuilds the world map at each showing from the "gamemap" resource and the world grid, fog and
 * room icons in GameData. The teleportation flag selects between two screens: the plain map with
 * themes, room icons and the current room, or a picker of visited teleport rooms. SetupMap reads
 * the flag while building, so it has to be set before the object is enabled. FillCell collects the
 * targets in _teleports; a click on a cell, or Update's keys and pad buttons, then lead to
 * TeleportTo, which saves and reloads the game scene.
 */
#include "game/ui/MapMenuController.h"

#include <SDL.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/combat/PlayerSaver.h"
#include "game/level/LevelTheme.h"
#include "game/platform/Resources.h"
#include "game/platform/SceneFader.h"
#include "game/state/GameData.h"
#include "game/ui/MapCellController.h"

namespace hw {

namespace {
// The rooms whose exits the map draws by hand: the support room and the first revealed room.
constexpr int SupportRoom = 10;
// This room also gets the boss tint in FillCell, whatever theme the map file gives it.
constexpr int EvilRoom = 12;
// Room 11 never takes a mark, whatever its neighbours show.
constexpr int NeverMarked = 11;
constexpr float EvilIconScale = 1.4f;
}  // namespace

void MapMenuController::OnEnable() { SetupMap(); }

void MapMenuController::OnDisable() { Log::Info("Map was disabled"); }

// Steps through _teleports in list order, not by position on screen, so Right and Down both go
// forward. With three targets, forward from 2 wraps to 0 and back from 0 wraps to 2. Before the
// first pick _picked is -1: forward then gives 0, back gives the last, and confirming does
// nothing. A direction pressed in the same frame as confirm wins.
void MapMenuController::Update() {
    if (!teleportation || _teleports.empty()) return;
    const Input& input = Input::Get();
    auto pad = [&input](SDL_GameControllerButton button) { return input.AnyGamepadButtonDown(button); };
    const int count = static_cast<int>(_teleports.size());
    if (Input::GetKeyDown("Right") || Input::GetKeyDown("Down") || pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ||
        pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) {
        Pick((_picked + 1) % count);
    } else if (Input::GetKeyDown("Left") || Input::GetKeyDown("Up") || pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT) ||
               pad(SDL_CONTROLLER_BUTTON_DPAD_UP)) {
        Pick(_picked <= 0 ? count - 1 : _picked - 1);
    } else if (_picked >= 0 && (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter") ||
                                pad(SDL_CONTROLLER_BUTTON_A))) {
        TeleportTo(_teleports[static_cast<size_t>(_picked)].x, _teleports[static_cast<size_t>(_picked)].y);
    }
}

// The picked teleport stands out a little larger than the rest.
void MapMenuController::Pick(int index) {
    _picked = index;
    // Goes through the whole list so that the previously picked cell returns to normal size.
    for (int i = 0; i < static_cast<int>(_teleports.size()); ++i)
        if (GameObject* cell = _teleports[static_cast<size_t>(i)].cell.Get()) {
            const float scale = i == index ? 1.25f : 1.0f;
            cell->transform().SetLocalScale(Vec3(scale, scale, 1.0f));
        }
}

// True when a visited room beside this one has a door facing it, such as the left neighbour's
// right door; y grows upwards, so the room at y - 1 needs its up door. The bounds are tested
// before visited and exits, which would otherwise index outside the map. The doors come from the
// map file, not from the exits FillCell sets by hand for two rooms.
bool MapMenuController::SeenFromNeighbour(const GameMap& map, const std::function<bool(int, int)>& visited, int x, int y) {
    auto exits = [&](int nx, int ny) { return map.transitions[static_cast<size_t>(GameMap::Index(nx, ny))]; };
    if (x > 0 && visited(x - 1, y) && Has(exits(x - 1, y), Direction::Right)) return true;
    if (y > 0 && visited(x, y - 1) && Has(exits(x, y - 1), Direction::Up)) return true;
    if (y < GameMap::Rows - 1 && visited(x, y + 1) && Has(exits(x, y + 1), Direction::Down)) return true;
    if (x < GameMap::Columns - 1 && visited(x + 1, y) && Has(exits(x + 1, y), Direction::Left)) return true;
    return false;
}

// Null for a type without a picture, which SetIcon takes as the order to hide the icon.
const MapIcon* MapMenuController::IconFor(IconType icon) const {
    switch (icon) {
    case IconType::Home: return &_iconHome;
    case IconType::BombShop: return &_iconBombShop;
    case IconType::Pharmacy: return &_iconPharmacy;
    case IconType::Heal: return &_iconHeal;
    case IconType::Teleport: return &_iconTeleport;
    case IconType::Evil: return &_iconEvil;
    case IconType::Wrench: return &_iconWrench;
    default: return nullptr;
    }
}

// An icon is either a tinted shape or a text glyph. For a glyph the image turns fully transparent
// and the "IconText" child carries the colour; for a shape that child is hidden. A null sprite
// hides the icon and leaves the rest untouched.
void MapMenuController::SetIcon(GameObject* icon, const MapIcon* sprite, bool blinking) {
    if (!icon) return;
    icon->SetActive(sprite != nullptr);
    if (!sprite) return;
    if (auto* image = icon->GetComponent<UiImage>()) {
        image->Sprite = sprite->Shape;
        image->Color = sprite->Glyph.empty() ? sprite->Color : Color(0, 0, 0, 0);
    }
    if (Transform* glyph = icon->transform().Find("IconText")) {
        glyph->gameObject().SetActive(!sprite->Glyph.empty());
        if (auto* text = glyph->gameObject().GetComponent<Text>()) {
            text->SetText(sprite->Glyph);
            text->Color = sprite->Color;
        }
    }
    if (auto* animation = icon->GetComponent<Animator>()) {
        animation->SetEnabled(blinking);
        // Played from time zero, so the blink begins at the start of its cycle at each showing.
        if (blinking) animation->Play(BlinkingState, 0, 0.0f);
    }
}

void MapMenuController::SetupMap() {
    // Stays at its defaults when the resource is missing or cannot be parsed, and the cells are
    // still built from it.
    GameMap map;
    if (std::optional<std::string> text = Resources::Load("gamemap")) {
        if (auto parsed = FromJsonText<GameMap>(*text, "gamemap")) map = *parsed;
    } else {
        Log::Error("No world map file (gamemap); the map shows no exits");
    }
    if (_teleportText) _teleportText->SetActive(teleportation);
    // Cleared before the early returns below: the old entries and _picked refer to cells about to
    // be destroyed, and an empty list keeps Update idle if no new cells are made.
    _teleports.clear();
    _picked = -1;

    Transform* grid = transform().Find("Grid");
    if (!grid) return;
    auto old = grid->Children();
    for (Transform* child : old) {
        child->gameObject().SetActive(false);
        Destroy(&child->gameObject());
    }
    if (!_mapCellTemplate) return;
    // Columns outside and rows inside: this order becomes the order of _teleports, so stepping
    // goes up one column and then on to the next one to the right.
    for (int x = 0; x < GameMap::Columns; ++x) {
        for (int y = 0; y < GameMap::Rows; ++y) {
            MapCellController* cell = _mapCellTemplate(grid->gameObject());
            if (!cell) continue;
            GameObject& object = cell->gameObject();
            object.SetName("MapCell_" + std::to_string(x) + "_" + std::to_string(y));
            // The grid lies as the world does: x to the right, y upwards.
            RectTransform& rect = RectTransform::Of(object);
            rect.AnchorMin = {static_cast<float>(x) / GameMap::Columns, static_cast<float>(y) / GameMap::Rows};
            rect.AnchorMax = {static_cast<float>(x + 1) / GameMap::Columns, static_cast<float>(y + 1) / GameMap::Rows};
            // A negative size delta on stretched anchors makes the cell 4 units smaller than its
            // share of the grid each way, which leaves the gaps between rooms.
            rect.SizeDelta = {-4, -4};
            rect.AnchoredPosition = {0, 0};
            FillCell(*cell, map, x, y);
        }
    }
}

// Decides the look of one freshly made cell. The room number picks icons and special cases, while
// the flat index reads the map file's exits, open sides and themes.
void MapMenuController::FillCell(MapCellController& cell, const GameMap& map, int x, int y) {
    const WorldGrid::Table worldGrid = GameData::GetWorldGrid();
    const WorldFogData& fog = GameData::GetWorldFog();
    auto visitedAt = [&](int cx, int cy) { return fog.world[static_cast<size_t>(GameMap::Index(cx, cy))]; };
    const int number = worldGrid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    const size_t index = static_cast<size_t>(GameMap::Index(x, y));
    const bool visited = visitedAt(x, y);
    const int current = GameData::GetCurrentRoomNumber();
    Transform* iconTransform = cell.transform().Find("Icon");
    GameObject* icon = iconTransform ? &iconTransform->gameObject() : nullptr;

    if (!teleportation) cell.SetTheme(number == EvilRoom ? LevelTheme::FinalBossDungeon : map.themes[index]);

    if (!visited) {
        cell.SetDirections(Direction::None, Direction::None);
        // An unvisited room stays dark, but one with a visited neighbour's door leading to it gets
        // a lock or a question mark. The return below also keeps unvisited teleport rooms out of
        // the target list.
        const bool marked = SeenFromNeighbour(map, visitedAt, x, y) && number != NeverMarked;
        SetIcon(icon, marked ? (IsLockedRoom(number) ? &_iconLocked : &_iconQuestion) : nullptr, false);
        return;
    }

    // These two rooms ignore the map file: the support room shows doors left and right, the other
    // one a single door on the left.
    if (number == SupportRoom)
        cell.SetDirections(Direction::Right | Direction::Left, Direction::None);
    else if (number == EvilRoom)
        cell.SetDirections(Direction::Left, Direction::None);
    else
        cell.SetDirections(map.transitions[index], map.emptySides[index]);

    const IconType type = GameData::GetRoomIcon(number);
    // On the plain map the current-room marker takes the place of the room's own icon. On the
    // teleport screen the current room is treated like the others, so it shows an icon only if it
    // has a teleport.
    if (!teleportation && number == current) {
        SetIcon(icon, &_iconCurrentRoom, true);
    } else if (number == current || type != IconType::None) {
        if (teleportation) {
            SetIcon(icon, type == IconType::Teleport ? &_iconTeleport : nullptr, true);
        } else {
            SetIcon(icon, IconFor(type), false);
            if (icon && type == IconType::Evil) {
                // Has to follow SetIcon, which writes the image colour and would undo the black.
                // The scale needs no reset, because SetupMap makes new cells each time.
                icon->transform().SetLocalScale(Vec3(EvilIconScale, EvilIconScale, EvilIconScale));
                if (auto* image = icon->GetComponent<UiImage>()) image->Color = Color(0, 0, 0, 1);
            }
        }
    } else {
        SetIcon(icon, nullptr, false);
    }

    if (teleportation && type == IconType::Teleport) {
        _teleports.push_back({x, y, Ref<GameObject>(&cell.gameObject())});
        auto* button = cell.gameObject().GetComponent<Button>();
        // The template may come without a button, so one is added where a target needs it. The
        // listener copies x and y, since both belong to this call.
        if (!button) button = cell.gameObject().AddComponent<Button>();
        button->AddListener([this, x, y] { TeleportTo(x, y); });
    }
}

// The order matters: the new room is recorded before the save and before the scene loads, so both
// come after the change of room. The fader is a shared instance, so its settings are written just
// before this load. Without a PlayerSaver in the scene the teleport still goes ahead, with no save
// from here.
void MapMenuController::TeleportTo(int x, int y) {
    GameData::SetNewRoom({x, y}, true);
    if (auto* saver = gameObject().GetScene().FindObjectOfType<PlayerSaver>()) saver->Save();
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(0.2f);
    fader.SetShowLoadingText(false);
    fader.LoadScene("GameScene");
}

}  // namespace hw
