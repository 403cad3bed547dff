#pragma once
// Lays out the hero's health bar at the top left of `canvas`, beside the medical-kit icon: a
// slider bar "PlayerStatusBar" with its fill "FillImage", the number "Text" and the loss flash
// "DamageImage" (hidden until a loss plays its "FadeOut"). The hero finds the bar by type.

namespace hw {

class GameObject;
class PlayerStatusBar;

PlayerStatusBar* BuildPlayerStatusBar(GameObject* canvas);

}  // namespace hw
