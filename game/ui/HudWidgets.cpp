/*
 * Assembles the HUD's icon and button widgets from plain images, so that they share one
 * construction. Both button builders stack the same layers: a dark translucent backing that takes
 * the taps, and on it a coloured face that carries the icon and any caption. The Button component
 * sits on the outer object, while PressFeedback is given the face.
 */
#include "game/ui/HudWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PressFeedback.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"

namespace hw::HudWidgets {

namespace {
UiImage* Image(GameObject* widget, Color color, SpriteShape shape, bool takesTaps) {
    auto* image = widget->AddComponent<UiImage>();
    image->Color = color;
    image->Sprite = shape;
    // Only a button's backing asks for taps; the layers on top pass false so that they do not
    // block it.
    image->RaycastTarget = takesTaps;
    return image;
}
}  // namespace

GameObject* IconImage(GameObject* parent, const std::string& name, HudIcon icon, Vec2 anchor, Vec2 size, Color tint) {
    GameObject* widget = UI::CreateWidget(name, parent);
    RectTransform::Of(*widget).SetAnchor(anchor, size);
    // The tint multiplies nothing but this image, so one icon can appear in different colours.
    UiImage* image = Image(widget, tint, SpriteShape::Solid, false);
    image->Icon = HudIcons::Id(icon);
    return widget;
}

GameObject* RoundIconButton(GameObject* parent, const std::string& name, HudIcon icon, Vec2 anchor, float size, Color color,
                            bool hidden) {
    GameObject* button = UI::CreateWidget(name, parent);
    // Switched off before the layers are added, so a hidden button is never shown half built.
    if (hidden) button->SetActive(false);
    RectTransform::Of(*button).SetAnchor(anchor, {size, size});
    Image(button, Color(0.0f, 0.0f, 0.02f, 0.38f), SpriteShape::Circle, true);
    GameObject* face = UI::CreateWidget("Face", button);
    // The face is smaller than the backing and slightly raised, leaving a dark edge that is
    // thicker below: at size 200 it is 180 wide and 4 units up.
    RectTransform::Of(*face).SetAnchor({0.5f, 0.5f}, {size * 0.9f, size * 0.9f}, {0, size * 0.02f});
    Image(face, color, SpriteShape::Circle, false);
    // The rim and the icon are children of the face, so they follow whatever is done to it.
    GameObject* rim = UI::CreateWidget("Rim", face);
    RectTransform::Of(*rim).Stretch();
    Image(rim, Color(1, 1, 1, 0.28f), SpriteShape::Ring, false);
    IconImage(face, "Icon", icon, {0.5f, 0.5f}, {size * 0.58f, size * 0.58f});
    button->AddComponent<Button>();
    button->AddComponent<PressFeedback>()->SetFace(face);
    return button;
}

GameObject* IconCaptionButton(GameObject* parent, const std::string& name, HudIcon icon, const std::string& caption,
                              Vec2 anchor, Vec2 size, Color color, Color captionColor, bool hidden) {
    GameObject* button = UI::CreateWidget(name, parent);
    if (hidden) button->SetActive(false);
    RectTransform::Of(*button).SetAnchor(anchor, size);
    Image(button, Color(0.0f, 0.0f, 0.02f, 0.38f), SpriteShape::RoundedRect, true);
    GameObject* face = UI::CreateWidget("Face", button);
    RectTransform::Of(*face).Stretch(5);
    Image(face, color, SpriteShape::RoundedRect, false);
    // The caption first, so that it is the button's first text.
    Text* label = UI::CreateLabel(name + "Label", face, caption, 44);
    // The label's width follows the button's width and the icon's size its height: a 330 by 130
    // button gets a label about 205 wide and an icon about 94 square.
    RectTransform::Of(label->gameObject()).SetAnchor({0.645f, 0.5f}, {size.x * 0.62f, size.y});
    label->Color = captionColor;
    label->HorizontalAlign = HorizontalAlignment::Center;
    label->VerticalAlign = VerticalAlignment::Middle;
    // One line, smaller where a language's word is longer than the button.
    label->Wrap = false;
    label->ShrinkToFit = true;
    IconImage(face, "Icon", icon, {0.2f, 0.5f}, {size.y * 0.72f, size.y * 0.72f});
    button->AddComponent<Button>();
    button->AddComponent<PressFeedback>()->SetFace(face);
    return button;
}

}  // namespace hw::HudWidgets
