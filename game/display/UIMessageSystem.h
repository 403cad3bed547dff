#pragma once
// The messages of "GameScene". Callers find it by a scene search by type and pass text that
// is already translated. Every message shown is logged as "Message: " and its text.
//
// Small message: a short note with an optional icon that hides itself 2 s (game time) after
// it was last shown; a new one replaces the text and icon and restarts the timer.
// Medium message: a notice with an optional icon; big message: a letter with a sender line.
// Both pause the game (GamePause) and stay until closed: their close button, Enter, or Escape
// (they count among the open panels, so Escape closes the topmost one first).
//
// Expects: the scene sets the panels (the small one with its animation, the others with theirs
// in a child), their texts and icon images; any may be missing.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/display/LazyPanel.h"

namespace hw {

class UIMessageSystem : public Component {
public:
    static constexpr float SmallMessageTime = 2.0f;
    static constexpr const char* OpeningState = "HorizontalOpening";

    // The icons callers pass in, one look each.
    SpriteShape IconWrench = SpriteShape::Plus;
    SpriteShape IconSword = SpriteShape::Triangle;
    SpriteShape IconPistol = SpriteShape::Diamond;
    SpriteShape IconLock = SpriteShape::RoundedRect;
    SpriteShape IconSilverKey = SpriteShape::Ring;
    SpriteShape IconGoldKey = SpriteShape::Star;
    SpriteShape IconHeart = SpriteShape::Heart;

    // Set by the scene.
    void SetSmallMessagePanel(GameObject* panel) { _smallMessagePanel.Reset(panel); }
    // A panel may come as its empty root with what fills it (and sets its texts and icon here),
    // run the first time a message of its kind shows.
    void SetMediumMessagePanel(GameObject* panel, LazyPanel::Fill fill = {}) { _mediumMessagePanel.Set(panel, std::move(fill)); }
    void SetBigMessagePanel(GameObject* panel, LazyPanel::Fill fill = {}) { _bigMessagePanel.Set(panel, std::move(fill)); }
    void SetSmallMessageText(Text* text) { _smallMessageText.Reset(text); }
    void SetMediumMessageText(Text* text) { _mediumMessageText.Reset(text); }
    void SetBigMessageText(Text* text) { _bigMessageText.Reset(text); }
    void SetBigMessageFromText(Text* text) { _bigMessageFromText.Reset(text); }
    void SetSmallMessageIconImage(UiImage* image) { _smallMessageIconImage.Reset(image); }
    void SetMediumMessageIconImage(UiImage* image) { _mediumMessageIconImage.Reset(image); }

    void ShowSmallMessage(const std::string& text, std::optional<SpriteShape> icon = std::nullopt);
    void HideSmallMessage();
    void ShowMediumMessage(const std::string& text, std::optional<SpriteShape> icon = std::nullopt);
    void HideMediumMessage();
    void ShowBigMessage(const std::string& text, const std::string& fromText);
    void CloseBigMessage();

    bool MediumMessageShown() const {
        const GameObject* panel = _mediumMessagePanel.Built();
        return panel && panel->ActiveSelf();
    }
    bool BigMessageShown() const {
        const GameObject* panel = _bigMessagePanel.Built();
        return panel && panel->ActiveSelf();
    }

protected:
    void Update() override;

private:
    static void SetIcon(UiImage* image, std::optional<SpriteShape> icon);
    static void PlayOpening(GameObject& panel);

    Ref<GameObject> _smallMessagePanel;
    LazyPanel _mediumMessagePanel;
    LazyPanel _bigMessagePanel;
    Ref<Text> _smallMessageText;
    Ref<Text> _mediumMessageText;
    Ref<Text> _bigMessageText;
    Ref<Text> _bigMessageFromText;
    Ref<UiImage> _smallMessageIconImage;
    Ref<UiImage> _mediumMessageIconImage;
    // The two pausing messages hold the pause and the open-panel entry as themselves.
    Ref<Component> _mediumHolder;
    Ref<Component> _bigHolder;
};

}  // namespace hw
