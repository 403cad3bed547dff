/*
 * Builds the widgets the menus share, such as canvases, panels, labels, buttons and sliders, so
 * that they look and behave alike. Each function creates a widget under the given parent, places
 * it by an anchor and a size, and returns it for the caller to wire up. Buttons of the primary
 * kind carry a marker component, and a key reader placed on a scene's menu canvas finds them by
 * it. Text goes through one helper, which ties it to a translation term when one is given.
 */
#include "game/scenes/MenuStyle.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PressFeedback.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/LocalizedText.h"
#include "game/presentation/SoundController.h"

namespace hw::MenuStyle {

namespace {
// Marks the button that Enter and a gamepad's A press while it shows.
class PrimaryMenuButton : public Component {};

// Enter, the keypad's Enter or a gamepad's A press the primary button the player sees on top,
// one the panels above do not cover: a keyboard or a gamepad alone gets through every menu.
class PrimaryButtonKeys : public Component {
protected:
    void Update() override {
        // Reacts only on the frame a key or button goes down, so holding it does not press again
        // and again.
        if (!Input::GetKeyDown("Return") && !Input::GetKeyDown("Keypad Enter") &&
            !Input::Get().AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_A))
            return;
        for (PrimaryMenuButton* marker : gameObject().GetScene().FindObjectsOfType<PrimaryMenuButton>()) {
            GameObject& object = marker->gameObject();
            // Inside this namespace plain Button means the builder function below, so the
            // component needs the hw:: prefix.
            auto* button = object.GetComponent<hw::Button>();
            if (!button || !button->CanTakePointer() || !UI::IsVisible(object)) continue;
            // Casts at the middle of the button and goes on only if the button itself is hit; a
            // panel lying over it would be hit instead. This relies on the button's own images
            // being out of raycasts, or they would be found first.
            if (UI::Get().Raycast(UI::ScreenCenter(object)) != &object) continue;
            button->Press();
            // One key press presses one button. Going on with the loop could also press a button
            // that the first one has just uncovered.
            return;
        }
    }
};

Color ButtonColor(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Primary: return Color::Hex(0x3c8c5a);
        case ButtonKind::Secondary: return Color::Hex(0x34506e);
        case ButtonKind::Danger: return Color::Hex(0xa83a3a);
    }
    // Reached only by a value outside the enum, which gets the primary colour.
    return Color::Hex(0x3c8c5a);
}

Text* LocalizedLabel(GameObject* object, const std::string& term, float fontSize, Color color) {
    auto* text = object->AddComponent<Text>();
    text->FontSize = fontSize;
    text->Color = color;
    text->HorizontalAlign = HorizontalAlignment::Center;
    text->VerticalAlign = VerticalAlignment::Middle;
    // Without a term the text stays plain, and the caller or another component sets it.
    if (!term.empty()) object->AddComponent<LocalizedText>()->SetTerm(term);
    return text;
}
}  // namespace

// For menu scenes with no scenery: the camera is there to fill the screen with one colour.
void Backdrop(Scene& scene, Color background) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->AddComponent<hw::Camera>()->BackgroundColor = background;
}

GameObject* Canvas(const std::string& name, int sortOrder) {
    GameObject* canvas = &UI::CreateCanvas(name, sortOrder)->gameObject();
    // One reader of the keys per scene, however many menu canvases it has.
    if (!canvas->GetScene().FindObjectOfType<PrimaryButtonKeys>()) canvas->AddComponent<PrimaryButtonKeys>();
    return canvas;
}

Text* Title(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, float fontSize) {
    // The box is 1.6 times the font size in height, which leaves room above and below the letters:
    // 224 units for size 140.
    return Label(parent, name, term, anchor, {1700, fontSize * 1.6f}, fontSize, TitleColor);
}

Text* TitleArt(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, float fontSize) {
    const Vec2 size{1700, fontSize * 1.6f};
    // The art is a parent widget of the title's size, so the band, shadow and letters are placed
    // relative to one another and move together.
    GameObject* art = UI::CreateWidget(name + "Art", parent);
    RectTransform::Of(*art).SetAnchor(anchor, size);
    // The band behind the lower half of the letters, and a bolt at each end.
    GameObject* band = UI::CreateWidget("Band", art);
    // All parts scale with the font. At size 170 the band is 1020 by about 27 units and each bolt
    // about 44 across.
    RectTransform::Of(*band).SetAnchor({0.5f, 0.14f}, {fontSize * 6.0f, fontSize * 0.16f});
    auto* bandImage = band->AddComponent<UiImage>();
    bandImage->Sprite = SpriteShape::RoundedRect;
    bandImage->Color = Color::Hex(0xFFC857);
    bandImage->RaycastTarget = false;
    for (float side : {0.0f, 1.0f}) {
        GameObject* bolt = UI::CreateWidget("Bolt", band);
        RectTransform::Of(*bolt).SetAnchor({side, 0.5f}, {fontSize * 0.26f, fontSize * 0.26f});
        auto* boltImage = bolt->AddComponent<UiImage>();
        boltImage->Sprite = SpriteShape::Circle;
        boltImage->Color = Color::Hex(0x1F8F86);
        boltImage->RaycastTarget = false;
    }
    // Made before the real title, so it lies beneath the letters. It uses the same term, so both
    // change together with the language.
    Text* shadow = Label(art, "TitleShadow", term, {0.5f, 0.5f}, size, fontSize, Color(0.02f, 0.03f, 0.06f, 0.85f));
    // Label has no offset parameter, so the anchor is set a second time with one: at size 170 it
    // is 8.5 to the right and 11.9 down.
    RectTransform::Of(shadow->gameObject()).SetAnchor({0.5f, 0.5f}, size, {fontSize * 0.05f, -fontSize * 0.07f});
    // Returns the front letters, not the parent widget. Changing this text does not change the
    // shadow's.
    return Label(art, name, term, {0.5f, 0.5f}, size, fontSize, Color::Hex(0x5FE3D6));
}

Text* Label(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, Vec2 size,
            float fontSize, Color color) {
    GameObject* object = UI::CreateWidget(name, parent);
    RectTransform::Of(*object).SetAnchor(anchor, size);
    return LocalizedLabel(object, term, fontSize, color);
}

GameObject* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size) {
    GameObject* panel = UI::CreateWidget(name, parent);
    RectTransform::Of(*panel).SetAnchor(anchor, size);
    // The image stays a raycast target, so the panel catches taps on its bare parts and hides
    // buttons beneath it from the key reader.
    panel->AddComponent<UiImage>()->Color = PanelColor;
    return panel;
}

GameObject* Dim(GameObject* parent, const std::string& name) {
    GameObject* veil = UI::CreateWidget(name, parent);
    RectTransform::Of(*veil).Stretch();
    // Stretched over its parent and left in raycasts, so what lies under the veil cannot be tapped
    // while it shows.
    veil->AddComponent<UiImage>()->Color = DimColor;
    return veil;
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor,
                   std::function<void()> onPress, ButtonKind kind, Vec2 size) {
    GameObject* button = UI::CreateWidget(name, parent);
    RectTransform::Of(*button).SetAnchor(anchor, size);
    // A pill: a bar between two discs. The button itself takes the taps over all of it.
    // The discs go first, so the bar covers their inner halves and their soft rims.
    const Color color = ButtonColor(kind);
    // Everything the player sees of it is the pill, which sinks while held and pops when pressed.
    GameObject* pill = UI::CreateWidget("Pill", button);
    RectTransform::Of(*pill).Stretch();
    for (float side : {0.0f, 1.0f}) {
        GameObject* end = UI::CreateWidget("End", pill);
        // Each disc is as wide as the button is high and is moved inwards by half of that. A 400
        // by 100 button has discs centred 50 from its ends and a bar 300 wide between their
        // centres, so the width must not be less than the height.
        RectTransform::Of(*end).SetAnchor({side, 0.5f}, {size.y, size.y}, {side == 0 ? size.y / 2 : -size.y / 2, 0});
        auto* disc = end->AddComponent<UiImage>();
        disc->Sprite = SpriteShape::Circle;
        disc->Color = color;
        disc->RaycastTarget = false;
    }
    GameObject* bar = UI::CreateWidget("Face", pill);
    RectTransform::Of(*bar).SetAnchor({0.5f, 0.5f}, {size.x - size.y, size.y});
    auto* face = bar->AddComponent<UiImage>();
    face->Color = color;
    face->RaycastTarget = false;
    auto* pressable = button->AddComponent<hw::Button>();
    // The click sound is added ahead of the caller's action, so every menu button has it without
    // asking.
    pressable->AddListener([] { SoundController::Instance().ButtonClick(); });
    pressable->AddListener(std::move(onPress));
    GameObject* label = UI::CreateWidget("Label", pill);
    RectTransform::Of(*label).Stretch(12);
    // Buttons lower than the standard height get text at four fifths of the size.
    LocalizedLabel(label, term, size.y >= ButtonSize.y ? ButtonFontSize : ButtonFontSize * 0.8f, TextColor);
    button->AddComponent<PressFeedback>()->SetFace(pill);
    // The marker is what PrimaryButtonKeys searches for. Give a panel one primary button, since
    // among several uncovered ones the first found is pressed.
    if (kind == ButtonKind::Primary) button->AddComponent<PrimaryMenuButton>();
    return button;
}

// The track carries the Slider and takes the touches; the fill and the knob are only pictures on
// it. The caller gets the Slider and connects it to a value.
Slider* LevelSlider(GameObject* parent, const std::string& name, Vec2 anchor, float width) {
    GameObject* track = UI::CreateWidget(name, parent);
    RectTransform::Of(*track).SetAnchor(anchor, {width, 56});
    track->AddComponent<UiImage>()->Color = Color::Hex(0x2b3a4c);
    GameObject* fill = UI::CreateWidget("Fill", track);
    RectTransform::Of(*fill).Stretch(8);
    auto* fillImage = fill->AddComponent<UiImage>();
    fillImage->Color = Color::Hex(0x3c8c5a);
    // The fill shows a level by how much of its width is drawn, so its rectangle never has to be
    // resized.
    fillImage->Fill = FillMethod::Horizontal;
    fillImage->RaycastTarget = false;
    GameObject* knob = UI::CreateWidget("Knob", track);
    RectTransform& knobRect = RectTransform::Of(*knob);
    knobRect.AnchorMin = knobRect.AnchorMax = {1, 0.5f};
    // Larger than the track's height of 56, so the knob stands out 8 units above and below it.
    knobRect.SizeDelta = {72, 72};
    auto* knobImage = knob->AddComponent<UiImage>();
    knobImage->Sprite = SpriteShape::Circle;
    knobImage->Color = TextColor;
    knobImage->RaycastTarget = false;
    auto* slider = track->AddComponent<Slider>();
    // The slider can move the knob and fill the bar only through these two references, so both
    // parts are built before it.
    slider->FillImage.Reset(fillImage);
    slider->Handle.Reset(&knobRect);
    return slider;
}

}  // namespace hw::MenuStyle
