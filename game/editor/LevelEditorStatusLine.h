#pragma once
// The editor's state on screen, so that a designer needs no terminal: the selection and its
// list, the rotation, the level's theme, size type, hidden objects and doors, the room it
// belongs to, the cell under the pointer, the last save or failure, and the keys. It only
// reads; the controller does the work.
//
// Texts: "StatusSelection", "StatusLevel", "StatusMessage" at the top, "StatusKeys" at the
// bottom.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {
class GameObject;
class Text;
}  // namespace hw

namespace hw::editor {

class LevelEditorController;
class LevelClickableGrid;

class LevelEditorStatusLine : public Component {
public:
    // Builds the texts on the canvas and watches the controller.
    static LevelEditorStatusLine* Create(GameObject& canvas, LevelEditorController& controller,
                                         LevelClickableGrid* clickableGrid);

    std::string SelectionText() const;
    std::string LevelText() const;
    std::string MessageText() const;
    std::string KeysText() const;

protected:
    void LateUpdate() override;

private:
    Ref<LevelEditorController> _controller;
    Ref<LevelClickableGrid> _clickableGrid;
    Ref<Text> _selection;
    Ref<Text> _level;
    Ref<Text> _message;
    Ref<Text> _keys;
};

}  // namespace hw::editor
