#pragma once
// The mark on the floor where an artillery shell comes down: a red-orange rim as wide as the
// blast, a faint red fill, and a second rim that closes in on the centre for as long as the
// shell flies, so a player sees where to leave and how soon.

#include <string>

namespace hw {

class GameObject;
class Scene;

// Of unit radius: the shell scales its mark by its blast's range. `flight` is the seconds until
// the shell lands; the mark is gone by itself `lifetime` seconds after it appears.
GameObject* BuildLandingMarker(Scene& scene, const std::string& name, float flight, float lifetime);

}  // namespace hw
