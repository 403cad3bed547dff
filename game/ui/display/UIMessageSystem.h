#pragma once
// The messages of "GameScene". Callers find it by a scene search by type and pass text that
// is already translated. Every message shown is logged as "Message: " and its text.
//
// Small message: a short note with an optional icon that hides itself 2 s (game time) after
// it was last shown; a new one replaces the text and icon and restarts the timer.
//
// Expects: the scene sets the small panel (with its animation), its text and its icon image.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace hw {

class UIMessageSystem : public Component {
public:
    static constexpr float SmallMessageTime = 2.0f;

    // Set by the scene.
    void SetSmallMessagePanel(GameObject* panel) { _smallMessagePanel.Reset(panel); }
    void SetSmallMessageText(Text* text) { _smallMessageText.Reset(text); }
    void SetSmallMessageIconImage(UiImage* image) { _smallMessageIconImage.Reset(image); }

    void ShowSmallMessage(const std::string& text, std::optional<SpriteShape> icon = std::nullopt);
    void HideSmallMessage();

private:
    Ref<GameObject> _smallMessagePanel;
    Ref<Text> _smallMessageText;
    Ref<UiImage> _smallMessageIconImage;
};

}  // namespace hw
