#pragma once
// The HUD's buttons as the art direction draws them: a round action button (a soft shadow disc
// that takes the taps, a face in the action's colour with a light rim, a white icon on it) and
// a rounded button with an icon beside its caption. Both sink and brighten while held and pop
// when pressed (PressFeedback). Looks come from HudStyle; placing them is the layout's.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "game/display/HudIcons.h"

namespace hw {

class GameObject;

namespace HudWidgets {

// A button made `hidden` is put away before its parts are added, so that they wake when it
// first shows instead of waking and going to sleep at once.
// The face is the child "Face"; its icon the child "Icon" of the face.
GameObject* RoundIconButton(GameObject* parent, const std::string& name, HudIcon icon, Vec2 anchor, float size, Color color,
                            bool hidden = false);
// The caption is the button's first Text (the child `name` + "Label"), beside the icon on the left.
GameObject* IconCaptionButton(GameObject* parent, const std::string& name, HudIcon icon, const std::string& caption,
                              Vec2 anchor, Vec2 size, Color color, Color captionColor, bool hidden = false);
// An image of an icon of `size` centred at `anchor`, that takes no taps.
GameObject* IconImage(GameObject* parent, const std::string& name, HudIcon icon, Vec2 anchor, Vec2 size,
                      Color tint = Color::White());

}  // namespace HudWidgets
}  // namespace hw
