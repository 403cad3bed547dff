/*
 * Shows a short note in a panel and hides it again through a delayed call; a part the scene has
 * not set is skipped.
 */
#include "game/ui/display/UIMessageSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace hw {

void UIMessageSystem::ShowSmallMessage(const std::string& text, std::optional<SpriteShape> icon) {
    Log::Info("Message: " + text);
    if (_smallMessagePanel) {
        _smallMessagePanel->SetActive(true);
        if (auto* animation = _smallMessagePanel->GetComponent<Animator>()) animation->Play("HorizontalOpening");
    }
    if (_smallMessageText) _smallMessageText->SetText(text);
    // Without this the hide of an earlier message would still be due: one shown 1.5 s ago would
    // close this one after 0.5 s.
    CancelInvoke("HideSmallMessage");
    Invoke("HideSmallMessage", SmallMessageTime, [this] { HideSmallMessage(); });
    if (_smallMessageIconImage) {
        _smallMessageIconImage->gameObject().SetActive(icon.has_value());
        // Without an icon the image is only hidden and keeps its last sprite.
        if (icon) _smallMessageIconImage->Sprite = *icon;
    }
}

void UIMessageSystem::HideSmallMessage() {
    if (_smallMessagePanel) _smallMessagePanel->SetActive(false);
}

}  // namespace hw
