#pragma once
// Lays out the rest of the room's interface around the combat HUD, for a phone in landscape:
// in `mainCanvas` (the HUD the shooting range hides) the Use, Buy and Take buttons beside the
// action buttons, the key and gold-key icons and the coin counter along the top, the map and
// teleport buttons at the top right; on `canvas`, above the HUD, the menus (map, inventory,
// crafting, fish feed, rate-us) and the medium and big messages, each over a dimmed screen
// that takes the taps. Wires them into the scene's InterfaceController and UIMessageSystem.

namespace hw {

class GameObject;
class InterfaceController;
class Scene;
class UIMessageSystem;

// The message panels (small, medium, big) and the scene's UIMessageSystem.
UIMessageSystem* BuildMessages(Scene& scene, GameObject* canvas);
void BuildInterface(Scene& scene, GameObject* canvas, GameObject* mainCanvas, InterfaceController& hud);

}  // namespace hw
