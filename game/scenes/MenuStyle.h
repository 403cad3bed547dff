#pragma once
// The look of the menus, in one place: colours, the backdrop, titles, panels, buttons, sliders
// and the labels on them. The main menu, the pause menu, the game-over screen, the comic's
// caption and the credits are all built from these, so restyling them here restyles every menu.
//
// Every text shown is a localisation term, looked up again when the language changes. Every
// button clicks (SoundController::ButtonClick) before it acts.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace hw {

class GameObject;
class Scene;
class Slider;
class Text;

namespace MenuStyle {

// Canvas reference units are 1920 x 1080.
inline const Color Background = Color::Hex(0x141c26);
inline const Color GameOverBackground = Color::Hex(0x2a1416);
inline const Color PanelColor = Color(0.10f, 0.14f, 0.19f, 0.94f);
inline const Color DimColor = Color(0.02f, 0.03f, 0.05f, 0.72f);
inline const Color TextColor = Color::Hex(0xeef2f6);
inline const Color TitleColor = Color::Hex(0xf2c14e);
inline const Color MutedTextColor = Color::Hex(0x9fb0c2);

enum class ButtonKind { Primary, Secondary, Danger };
inline constexpr Vec2 ButtonSize{620, 130};
inline constexpr Vec2 SmallButtonSize{340, 110};
inline constexpr float ButtonFontSize = 58;

// The scene's camera, showing only the background colour (menus draw no world).
void Backdrop(Scene& scene, Color background);
// The menu's canvas. In a scene with one, Enter or a gamepad's A presses the primary button on top.
GameObject* Canvas(const std::string& name, int sortOrder = 0);
// A large title of a term, centred at `anchor` (fractions of the parent).
Text* Title(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, float fontSize = 120);
// The game's title art: the title in the hero's teal over a dark shadow, on a band of his
// scarf's yellow with a hatch's bolts at its ends. The title text is the widget `name`.
Text* TitleArt(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, float fontSize);
// A text of a term in a box of `size` at `anchor`, centred unless told otherwise.
Text* Label(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor, Vec2 size,
            float fontSize, Color color = TextColor);
// A card that holds a group of widgets.
GameObject* Panel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 size);
// Fills the screen with a dim veil that takes every tap (behind a panel over the game).
GameObject* Dim(GameObject* parent, const std::string& name);
// A button labelled with a term; the label is the child "Label". A primary button is what Enter
// and a gamepad's A press while no panel covers it.
GameObject* Button(GameObject* parent, const std::string& name, const std::string& term, Vec2 anchor,
                   std::function<void()> onPress, ButtonKind kind = ButtonKind::Primary, Vec2 size = ButtonSize);
// A level slider 0..1: a track, its fill and a knob.
Slider* LevelSlider(GameObject* parent, const std::string& name, Vec2 anchor, float width);

}  // namespace MenuStyle
}  // namespace hw
