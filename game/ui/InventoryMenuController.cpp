/*
 * Fills the inventory panel with a button for each entry of the shared Inventory and turns a press
 * into an object in the room. OnEnable and a successful PlaceObject both go through Setup, which
 * empties the grid and builds it again, so the buttons hold no state of their own. PlaceObject
 * aims with the hero's body, asks the room grid to build there, and takes the item from the
 * inventory once that has worked.
 */
#include "game/platform/PrefStore.h"
#include "game/ui/InventoryMenuController.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/platform/DeveloperMode.h"
#include "game/room/RoomParts.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace hw {

namespace {
constexpr float PlaceDistance = 0.8f;

// The stream drops trailing zeros, so 3.0 gives "3" and 2.5 gives "2.5", where std::to_string
// would give "3.000000".
std::string ShortDecimal(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Tries the path from the root, then from its children in turn, which is how "CountText" is found
// inside "CountBackground". A missing child or Text leaves the cell as it is.
void SetText(GameObject& root, const char* path, const std::string& text) {
    Transform* t = root.transform().Find(path);
    if (!t) {
        for (Transform* child : root.transform().Children())
            if ((t = child->Find(path))) break;
    }
    if (!t) return;
    if (auto* label = t->gameObject().GetComponent<Text>()) label->SetText(text);
}
}  // namespace

void InventoryMenuController::OnEnable() {
    Setup();
    if (_started) return;
    _started = true;
    // Designers and testers start with what every lock and recipe asks for.
    if (DeveloperMode::Enabled()) GrantDeveloperItems();
}

void InventoryMenuController::GrantDeveloperItems() {
    using enum LevelObjectType;
    Inventory& inventory = Inventory::GetInstance();
    for (LevelObjectType type : {SilverKey, BombShop, FishFeedRegular, FishFeedTasty, FishFeedPremium,
                                 ChestPersonalTeleportRecipe, ChestBackpackRecipe}) {
        // Straight into the list: saved with the next change that saves the inventory.
        if (!inventory.HasItem(type)) inventory.Collection.push_back(InventoryItem{type, 1});
    }
    GameData::SetData(DataKey::Coins, 999);
}

void InventoryMenuController::Clear() {
    Transform* grid = transform().Find("Grid");
    if (!grid) return;
    // A copy of the list, so that destroying children cannot disturb the loop.
    auto old = grid->Children();
    for (Transform* child : old) {
        child->gameObject().SetActive(false);
        Destroy(&child->gameObject());
    }
}

void InventoryMenuController::Setup() {
    Clear();
    Transform* grid = transform().Find("Grid");
    if (grid && _cellTemplate) {
        const std::vector<InventoryItem> items = Inventory::GetInstance().Collection;
        for (const InventoryItem& item : items) {
            GameObject* cell = _cellTemplate(grid->gameObject());
            if (!cell) continue;
            const std::string name = LevelObjectTypeName(item.Type);
            cell->SetName("InventoryButton" + name);
            SetText(*cell, "TitleText", name);
            SetText(*cell, "CountText", std::to_string(item.Count));
            if (auto* button = cell->GetComponent<Button>()) {
                // The listener outlives this loop, so it takes the type by value and not the item
                // reference.
                const LevelObjectType type = item.Type;
                button->AddListener([this, type] { PlaceObject(type); });
            }
        }
    }
    if (_healthValueText) {
        auto* hero = gameObject().GetScene().FindObjectOfType<PlayerController>();
        auto* health = hero ? hero->GetComponent<DamageableObject>() : nullptr;
        if (health) _healthValueText->SetText(ShortDecimal(health->GetHealth()) + " / " + std::to_string(health->GetMaxHealth()));
    }
}

// Nearest quarter turn to 180 minus the yaw: 0 gives 180, 90 gives 90, 180 gives 0 and 270 gives
// 270. Lower bounds belong to their range, so 45 already gives 90.
int InventoryMenuController::RotationForYaw(float a) {
    if ((a >= -45 && a < 45) || (a >= 315 && a < 405)) return 180;
    if (a >= 45 && a < 135) return 90;
    if (a >= 135 && a < 225) return 0;
    return 270;
}

void InventoryMenuController::PlaceObject(LevelObjectType type) {
    auto* hero = gameObject().GetScene().FindObjectOfType<PlayerController>();
    if (!hero) return;
    Transform& heroTransform = hero->transform();
    Transform* body = heroTransform.Find("Body");
    if (!body) return;
    // The body's turn relative to the hero, in 0 to 360.
    float yaw = std::fmod(body->LocalEulerAngles().y, 360.0f);
    // fmod keeps the sign, so a yaw of -90 becomes 270 here and 350 stays 350, which
    // RotationForYaw still counts as facing 0.
    if (yaw < 0) yaw += 360.0f;
    const Vec3 target = heroTransform.Position() + body->Forward() * PlaceDistance;
    auto* grid = gameObject().GetScene().FindObjectOfType<RoomObjectGrid>();
    // The object in the room and the item out of the inventory are one change.
    PrefStore::Group change;
    // Building comes first: a refused cell returns before UseItem, and the player keeps the item.
    if (!grid || !grid->TryBuildCellOnWorldCoordinates(target, LevelCell{type, RotationForYaw(yaw)})) return;
    Inventory::GetInstance().UseItem(type);
    Setup();
}

}  // namespace hw
