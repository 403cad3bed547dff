/*
 * Puts the editor's state on the canvas as four texts on two dim bands. Create builds the widgets,
 * keeps references to them, to the controller and to the clickable grid, and fills the texts once.
 * After that LateUpdate asks the four text methods for fresh strings and hands them over, so
 * nothing is cached here and no change has to be announced.
 */
#include "game/editor/LevelEditorStatusLine.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/editor/LevelEditorController.h"
#include "game/level/LevelNames.h"
#include "game/level/LevelObjects.h"

namespace hw::editor {

namespace {
// The line spans the band's width less 60 units and hangs from its top edge, so top counts
// downwards. The box is 1.3 font sizes high: size 34 at 68 takes 44.2 and ends at 112.2, just
// above the message line at 116.
Text* Line(GameObject& band, const char* name, float top, float fontSize, Color color) {
    GameObject* object = UI::CreateWidget(name, &band);
    RectTransform& rect = RectTransform::Of(*object);
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {1, 1};
    rect.Pivot = {0.5f, 1};
    rect.SizeDelta = {-60, fontSize * 1.3f};
    rect.AnchoredPosition = {0, -top};
    auto* text = object->AddComponent<Text>();
    text->FontSize = fontSize;
    text->Color = color;
    text->Wrap = false;
    // A room with four doors, or a long save path, still reads whole on one line.
    text->ShrinkToFit = true;
    return text;
}

GameObject* Band(GameObject& canvas, const char* name, Vec2 anchor, Vec2 size) {
    GameObject* band = UI::CreateWidget(name, &canvas);
    RectTransform::Of(*band).SetAnchor(anchor, size);
    auto* image = band->AddComponent<UiImage>();
    image->Color = Color(0.04f, 0.05f, 0.08f, 0.8f);
    image->RaycastTarget = false;  // clicks go through to the grid
    return band;
}

// The name, and a word when the game has no template for it yet (it shows as a stand-in).
std::string TypeText(LevelObjectType type) {
    std::string name = LevelObjectTypeName(type);
    std::optional<std::string> templateName = LevelObjects::GetTemplate(type);
    // A type that has no template name at all, where GetTemplate returns nothing, gets no remark.
    if (templateName && !Runtime::Current().HasTemplate(*templateName)) name += " (no model yet)";
    return name;
}
}  // namespace

LevelEditorStatusLine* LevelEditorStatusLine::Create(GameObject& canvas, LevelEditorController& controller,
                                                     LevelClickableGrid* clickableGrid) {
    GameObject* top = Band(canvas, "StatusTop", {0.5f, 1.0f - 0.085f}, {1880, 170});
    GameObject* bottom = Band(canvas, "StatusBottom", {0.5f, 0.06f}, {1880, 110});
    auto* line = canvas.AddComponent<LevelEditorStatusLine>();
    line->_controller.Reset(&controller);
    line->_clickableGrid.Reset(clickableGrid);
    line->_selection.Reset(Line(*top, "StatusSelection", 12, 44, Color(1, 1, 1, 1)));
    line->_level.Reset(Line(*top, "StatusLevel", 68, 34, Color(0.85f, 0.9f, 1, 1)));
    line->_message.Reset(Line(*top, "StatusMessage", 116, 32, Color(1.0f, 0.85f, 0.35f, 1)));
    Text* keys = Line(*bottom, "StatusKeys", 10, 28, Color(0.8f, 0.82f, 0.86f, 1));
    // The keys take two rows, so this text gives up the single-line setup from Line: 90 units
    // replace the 36.4 that font size 28 would get.
    keys->Wrap = true;
    RectTransform::Of(keys->gameObject()).SizeDelta = {-60, 90};
    line->_keys.Reset(keys);
    // Fills the texts at once instead of leaving them blank until the next late update; it needs
    // the references above to be set.
    line->LateUpdate();
    return line;
}

std::string LevelEditorStatusLine::SelectionText() const {
    const LevelEditorController* c = _controller.Get();
    if (!c) return {};
    std::string text = "Object = " + TypeText(c->SelectedCell());
    if (c->SelectedCell() == LevelObjectType::None) text += " (eraser)";
    text += "     List = " + LevelEditorController::ArrayObjectsTypeName(c->CurrentList());
    text += "     Rotation = " + std::to_string(c->Rotation());
    return text;
}

std::string LevelEditorStatusLine::LevelText() const {
    const LevelEditorController* c = _controller.Get();
    if (!c) return {};
    const LevelData& level = c->Level();
    std::string doors = c->DoorsText();
    // The size test matters: with no doors the text is empty, and size() - 2 would wrap round to a
    // huge length for resize.
    if (doors.size() >= 2) doors.resize(doors.size() - 2);  // the log's trailing ", "
    return "Theme = " + LevelThemeName(level.theme) + "     Level size type = " + LevelSizeTypeName(level.SizeType) +
           "     Hide objects = " + (level.hideActiveObjects ? "True" : "False") +
           "     Doors = " + (doors.empty() ? "none" : doors);
}

std::string LevelEditorStatusLine::MessageText() const {
    const LevelEditorController* c = _controller.Get();
    if (!c) return {};
    // An open prompt takes over the whole line, so the room number and the pointer's cell are left
    // out until it closes. With digits 12 it begins "Save as room: 12_".
    if (c->Prompting()) {
        bool saving = c->PromptPurpose() == LevelEditorController::RoomPromptPurpose::SaveAsRoom;
        return std::string(saving ? "Save as room: " : "Play-test as room: ") + c->PromptDigits() +
               "_     digits, then Enter;  Backspace deletes,  Escape cancels" +
               (c->Message().empty() ? "" : "     " + c->Message());
    }
    std::string text = c->RoomNumber() != 0 ? "Room " + std::to_string(c->RoomNumber()) : "No room yet";
    if (const LevelClickableGrid* grid = _clickableGrid.Get()) {
        if (std::optional<Vec2> at = grid->PointerCellPosition()) {
            // Floor, not a bare cast: -0.3 would be cut to 0 and read as the first column, while
            // floor gives -1, which Contains rejects.
            GridPoint cell{static_cast<int>(std::floor(at->x)), static_cast<int>(std::floor(at->y))};
            if (c->Cells().Contains(cell)) {
                LevelCell shown = c->Cells().At(cell);
                text += "     Cell " + std::to_string(cell.x) + " " + std::to_string(cell.y) + " = " +
                        LevelObjectTypeName(shown.type);
                if (shown.type != LevelObjectType::None) text += ", " + std::to_string(shown.rotation);
            }
        }
    }
    if (!c->Message().empty()) text += "     " + c->Message();
    return text;
}

std::string LevelEditorStatusLine::KeysText() const {
    // Only two keys come from the controller's constants; the others are written out and must be
    // changed by hand when a binding changes.
    return std::string("S save   ") + LevelEditorController::SaveAsRoomKey + " save as room   " +
           LevelEditorController::PlayTestKey +
           " play-test (and back)   click a cell to place   R rotate   0 eraser\n"
           "Z X default list   C V N B E M Q Y L (Shift+L) lists   arrows doors   T theme   U size type   H hide objects";
}

void LevelEditorStatusLine::LateUpdate() {
    if (Text* t = _selection.Get()) t->SetText(SelectionText());
    if (Text* t = _level.Get()) t->SetText(LevelText());
    if (Text* t = _message.Get()) t->SetText(MessageText());
    if (Text* t = _keys.Get()) t->SetText(KeysText());
}

}  // namespace hw::editor
