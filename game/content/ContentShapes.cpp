#include "game/content/ContentShapes.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace hw::ContentShapes {

std::shared_ptr<Material> Named(const std::string& name, ShaderKind shader, Color color) {
    static std::map<std::pair<std::string, ShaderKind>, std::shared_ptr<Material>> s_materials;
    auto& material = s_materials[{name, shader}];
    if (!material) {
        material = Material::Create(shader, color);
        material->Name = name;
    }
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
    renderer->SetMesh(Mesh::Box(size));
    renderer->SetMaterial(material);
    if (solid) object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

GameObject* Cylinder(Scene& scene, Transform* parent, const std::string& name, float radius, float height,
                     const Vec3& localPosition, const std::shared_ptr<Material>& material, bool solid) {
    GameObject* object = scene.CreateObject(name, parent);
    object->transform().SetLocalPosition(localPosition);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Cylinder(radius, height));
    renderer->SetMaterial(material);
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

void MarkStatic(GameObject& root, int layer) {
    root.SetStatic(true);
    root.SetLayer(layer);
    for (Transform* child : root.transform().Children()) MarkStatic(child->gameObject(), layer);
}

}  // namespace hw::ContentShapes
