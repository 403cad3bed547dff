#pragma once
// The inventory panel: every inventory entry as a button (its type's name and its count);
// pressing one places that object on the free cell in front of the hero and uses up one item.
// The list is rebuilt each time the panel shows, and after each placing.
//
// For designers and testers (--developer) the first showing in a scene also hands out the keys,
// the recipes, the feed and 999 coins; players never get them.
//
// Expects of its object: a child "Grid" (arranging the buttons in creation order); set by the
// scene: the health text and the button template (a Button with children "TitleText" and
// "CountBackground"/"CountText").

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/level/LevelObjectType.h"

namespace hw {

// The button class of the inventory list; it is a plain button.
class InventoryButtonController : public Component {};

class InventoryMenuController : public Component {
public:
    using CellTemplate = std::function<GameObject*(GameObject& grid)>;

    void SetHealthValueText(Text* text) { _healthValueText.Reset(text); }
    void SetCellTemplate(CellTemplate cellTemplate) { _cellTemplate = std::move(cellTemplate); }

    void Setup();
    void Clear();
    void PlaceObject(LevelObjectType type);

    // The cell rotation for a body yaw (degrees, relative to the hero).
    static int RotationForYaw(float yaw);

protected:
    void OnEnable() override;

private:
    void GrantDeveloperItems();

    Ref<Text> _healthValueText;
    CellTemplate _cellTemplate;
    bool _started = false;
};

}  // namespace hw
