/*
 * Turns a message call into a visible panel and, for the medium and big kinds, into a held pause
 * and an entry among the open panels. Each pausing kind has its own holder component, and the same
 * holder takes and gives back both. The entry carries the matching close method as its callback.
 * The small message takes no pause and is hidden by a delayed call instead.
 */
#include "game/display/UIMessageSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/display/OpenPanels.h"
#include "game/platform/GamePause.h"

namespace hw {

namespace {
// Holds the pause and the open-panel entry for one kind of message, so closing the medium
// message never resumes the game under a big one.
class MessageHold : public Component {};

Component& HolderOf(Ref<Component>& holder, GameObject& object) {
    // Added on the first message of a kind and kept after closing, so later messages reuse it.
    if (!holder) holder.Reset(object.AddComponent<MessageHold>());
    return *holder;
}
}  // namespace

void UIMessageSystem::SetIcon(UiImage* image, std::optional<SpriteShape> icon) {
    if (!image) return;
    // A message without an icon hides the image, or the previous message's icon would stay beside
    // the new text.
    image->gameObject().SetActive(icon.has_value());
    if (icon) image->Sprite = *icon;
}

void UIMessageSystem::PlayOpening(GameObject& panel) {
    if (auto* animation = panel.GetComponentInChildren<Animator>()) animation->Play(OpeningState, 0, 0.0f);
}

void UIMessageSystem::ShowSmallMessage(const std::string& text, std::optional<SpriteShape> icon) {
    Log::Info("Message: " + text);
    if (_smallMessagePanel) {
        _smallMessagePanel->SetActive(true);
        if (auto* animation = _smallMessagePanel->GetComponent<Animator>()) animation->Play(OpeningState);
    }
    if (_smallMessageText) _smallMessageText->SetText(text);
    // Without the cancel, a message shown 1.5 s after another would vanish after 0.5 s, when the
    // first timer ran out.
    CancelInvoke("HideSmallMessage");
    Invoke("HideSmallMessage", SmallMessageTime, [this] { HideSmallMessage(); });
    SetIcon(_smallMessageIconImage.Get(), icon);
}

void UIMessageSystem::HideSmallMessage() {
    if (_smallMessagePanel) _smallMessagePanel->SetActive(false);
}

void UIMessageSystem::ShowMediumMessage(const std::string& text, std::optional<SpriteShape> icon) {
    Log::Info("Message: " + text);
    // Get comes before the text and icon are used, because filling the panel is what sets those
    // references.
    if (GameObject* panel = _mediumMessagePanel.Get()) {
        panel->SetActive(true);
        PlayOpening(*panel);
    }
    if (_mediumMessageText) _mediumMessageText->SetText(text);
    SetIcon(_mediumMessageIconImage.Get(), icon);
    Component& holder = HolderOf(_mediumHolder, gameObject());
    GamePause::Instance().Hold(holder);
    OpenPanels::Opened(holder, [this] { HideMediumMessage(); });
}

void UIMessageSystem::HideMediumMessage() {
    if (GameObject* panel = _mediumMessagePanel.Built()) panel->SetActive(false);
    // No holder means no message of this kind was shown, so there is no entry or pause to give
    // back.
    if (!_mediumHolder) return;
    OpenPanels::Closed(*_mediumHolder);
    if (GamePause* pause = GamePause::Existing()) pause->Release(*_mediumHolder);
}

void UIMessageSystem::ShowBigMessage(const std::string& text, const std::string& fromText) {
    Log::Info("Message: " + text);
    Component& holder = HolderOf(_bigHolder, gameObject());
    GamePause::Instance().Hold(holder);
    if (GameObject* panel = _bigMessagePanel.Get()) {
        panel->SetActive(true);
        PlayOpening(*panel);
    }
    if (_bigMessageText) _bigMessageText->SetText(text);
    if (_bigMessageFromText) _bigMessageFromText->SetText(fromText + ":");
    OpenPanels::Opened(holder, [this] { CloseBigMessage(); });
}

void UIMessageSystem::CloseBigMessage() {
    if (GameObject* panel = _bigMessagePanel.Built()) panel->SetActive(false);
    if (!_bigHolder) return;
    OpenPanels::Closed(*_bigHolder);
    if (GamePause* pause = GamePause::Existing()) pause->Release(*_bigHolder);
}

void UIMessageSystem::Update() {
    // Enter closes the message on top, as its close button would (Escape goes through the
    // open panels like every other panel).
    if (!Input::GetKeyDown("Return") && !Input::GetKeyDown("Keypad Enter")) return;
    // One key press closes one message: closing the big one may leave the medium one topmost, and
    // the else keeps it open until the next press.
    if (_bigHolder && OpenPanels::IsTopmost(*_bigHolder))
        CloseBigMessage();
    else if (_mediumHolder && OpenPanels::IsTopmost(*_mediumHolder))
        HideMediumMessage();
}

}  // namespace hw
