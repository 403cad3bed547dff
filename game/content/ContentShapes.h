#pragma once
// Small builders for the plain shapes that the templates are made of.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace hw {

class Scene;

namespace ContentShapes {

// One material per name and shader, shared by every template of the run: the first request of
// a name sets its colour.
std::shared_ptr<Material> Named(const std::string& name, ShaderKind shader, Color color);
// A lit one, for surfaces.
std::shared_ptr<Material> Plain(const std::string& name, Color color);
// An unlit one, for what glows: lamps, shots, beams.
std::shared_ptr<Material> Glow(const std::string& name, Color color);
// A box of `size` whose centre sits at `localPosition` under `parent`; with a solid collider
// of the same size when `solid`.
GameObject* Box(Scene& scene, Transform* parent, const std::string& name, const Vec3& size, const Vec3& localPosition,
                const std::shared_ptr<Material>& material, bool solid);
GameObject* Cylinder(Scene& scene, Transform* parent, const std::string& name, float radius, float height,
                     const Vec3& localPosition, const std::shared_ptr<Material>& material, bool solid);
// An invisible trigger box.
GameObject* TriggerBox(Scene& scene, Transform* parent, const std::string& name, const Vec3& size, const Vec3& localPosition);
// Marks an object and all its children static and puts them on a layer.
void MarkStatic(GameObject& root, int layer);
// Marks the objects under root that carry a renderer static, layers untouched: the look of
// something that stays where it was built, which then draws with the room's static batches
// while root itself stays as it is. Call it before adding what moves.
void MarkLookStatic(GameObject& root);
// Draws the shapes under `holder` (itself included) with one renderer per material, on
// children of the holder named "Look", so that an object of many parts costs a few draws. The
// objects stay, with their colliders and names; parts under `apart` (a lid that flies off, a
// sparkle that shows later, what an animation moves) keep their own renderers, as do inactive
// ones. Returns how many renderers it replaced.
int MergeLook(GameObject& holder, const std::vector<const GameObject*>& apart = {});

}  // namespace ContentShapes
}  // namespace hw
