/*
 * Supplies templates with cached materials, simple shapes with optional colliders, and passes that
 * work on a built hierarchy. The cache hands out the same instance for a repeated shader and name,
 * and MergeLook relies on this when it groups renderers by material pointer. Merging and static
 * marking see only the children present at the time, so they belong after the parts have been
 * added.
 */
#include "game/content/ContentShapes.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshRenderer.h"

namespace hw::ContentShapes {

// The first call for a shader and name fixes the colour; a later call with another colour gets the
// existing material unchanged. Since the instance is shared, editing it changes everything drawn
// with it. The same name under Lit and Unlit gives two separate materials.
std::shared_ptr<Material> Named(const std::string& name, ShaderKind shader, Color color) {
    // Found without copying the name: the templates ask for their materials at every build.
    static std::map<ShaderKind, std::unordered_map<std::string, std::shared_ptr<Material>>> s_materials;
    auto& byName = s_materials[shader];
    if (auto it = byName.find(name); it != byName.end()) return it->second;
    auto material = Material::Create(shader, color);
    material->Name = name;
    byName.emplace(name, material);
    return material;
}

std::shared_ptr<Material> Plain(const std::string& name, Color color) { return Named(name, ShaderKind::Lit, color); }

std::shared_ptr<Material> Glow(const std::string& name, Color color) {
    auto material = Named(name, ShaderKind::Unlit, color);
    // What glows spills a halo round it.
    material->Emission = 1.0f;
    return material;
}

GameObject* Box(Scene& scene, Transform* parent, const std::string& name, const Vec3& size, const Vec3& localPosition,
                const std::shared_ptr<Material>& material, bool solid) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition(localPosition);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::SharedBox(size));
    renderer->SetMaterial(material);
    if (solid) object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

GameObject* Cylinder(Scene& scene, Transform* parent, const std::string& name, float radius, float height,
                     const Vec3& localPosition, const std::shared_ptr<Material>& material, bool solid) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition(localPosition);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::SharedCylinder(radius, height));
    renderer->SetMaterial(material);
    // The solid form is a capsule, so its ends are rounded where the drawn cylinder is flat.
    if (solid) {
        auto* collider = object->AddComponent<CapsuleCollider>();
        collider->SetRadius(radius);
        collider->SetHeight(height);
    }
    return object;
}

GameObject* TriggerBox(Scene& scene, Transform* parent, const std::string& name, const Vec3& size, const Vec3& localPosition) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition(localPosition);
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetSize(size);
    collider->SetIsTrigger(true);
    return object;
}

// Collects the renderers under the holder by material, then replaces each group of two or more
// with one merged "Look" child. Returns how many renderers were replaced: three parts in one
// material and one in another give 3, and the single one stays as it was.
int MergeLook(GameObject& holder, const std::vector<const GameObject*>& apart) {
    auto isApart = [&](const GameObject& object) {
        // Listing an object keeps its whole subtree out of the merge, so parts that move or switch
        // on their own stay separate.
        for (const GameObject* part : apart)
            if (&object == part || object.transform().IsChildOf(part->transform())) return true;
        return false;
    };
    // Takes world space into the holder's space, where the merged mesh will live. With an
    // unturned, unscaled holder at x = 5, a part at world x = 6 lands at 1.
    const Mat4 toHolder = Mat4::Of(holder.transform()).Inverse();
    // In the order the parts were made, so the merged mesh is the same on every build.
    struct Group {
        std::shared_ptr<Material> material;
        std::vector<Mesh::Part> parts;
        std::vector<MeshRenderer*> renderers;
    };
    std::vector<Group> groups;
    for (MeshRenderer* renderer : holder.GetComponentsInChildren<MeshRenderer>()) {
        // A group carries a single material, so a renderer with several keeps its own object, as
        // does one without a mesh.
        if (isApart(renderer->gameObject()) || !renderer->Mesh() || renderer->Materials().size() != 1) continue;
        const std::shared_ptr<Material> material = renderer->Material();
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.material == material; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{material, {}, {}});
        group->parts.push_back({renderer->Mesh(), toHolder * Mat4::Of(renderer->transform())});
        group->renderers.push_back(renderer);
    }
    int replaced = 0;
    // Runs after the search is complete, so the new "Look" renderers are not collected in the same
    // pass.
    for (const Group& group : groups) {
        // A material drawn once already costs one draw; it keeps its own object (a screen).
        if (group.parts.size() < 2) continue;
        GameObject* look = holder.GetScene().CreateObject("Look", &holder.transform());
        auto* renderer = look->AddComponent<MeshRenderer>();
        renderer->SetMesh(Mesh::Merge(group.parts));
        renderer->SetMaterial(group.material);
        // Layer and static flag are copied from the holder here, so set them on it before merging.
        look->SetLayer(holder.Layer());
        look->SetStatic(holder.IsStatic());
        // Off at once, gone at the end of the frame.
        for (MeshRenderer* part : group.renderers) {
            // Only the renderer goes; the part's object and its collider remain, so collisions are
            // unchanged.
            part->SetEnabled(false);
            holder.GetScene().Destroy(part);
        }
        replaced += static_cast<int>(group.parts.size());
    }
    return replaced;
}

// Overwrites the layer of the root and of every descendant, including layers set earlier on single
// parts.
void MarkStatic(GameObject& root, int layer) {
    root.SetStatic(true);
    root.SetLayer(layer);
    for (Transform* child : root.transform().Children()) MarkStatic(child->gameObject(), layer);
}

void MarkLookStatic(GameObject& root) {
    for (Transform* child : root.transform().Children()) {
        // Children without a renderer are not marked, but the walk still descends through them.
        // The root itself and all layers are left alone.
        if (child->gameObject().GetComponent<MeshRenderer>()) child->gameObject().SetStatic(true);
        MarkLookStatic(child->gameObject());
    }
}

}  // namespace hw::ContentShapes
