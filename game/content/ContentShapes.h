#pragma once
// Small builders for the plain shapes that the templates are made of.

#include <memory>
#include <string>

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
// Marks the objects directly under root that carry a renderer static, layers untouched: the
// look of something that stays where it was built, which then draws with the room's static
// batches while root itself (and what moves under it) stays as it is.
void MarkLookStatic(GameObject& root);

}  // namespace ContentShapes
}  // namespace hw
