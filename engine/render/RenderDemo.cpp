/*
 * Fills a scene with a fixed layout that mixes lit, transparent and unlit materials, a sun and a
 * point light, and static and movable objects. Mesh objects go through one helper that creates,
 * places and dresses them. What may be batched hangs under a static room object and the rest stays
 * outside it, so the closing combine step, which is handed just the room, leaves the loose
 * primitives as separate objects.
 */
#include "engine/render/RenderDemo.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatching.h"

namespace hw {

namespace {

// The mesh and material pointers are taken by value and moved into the renderer component, so a
// caller can pass the same one many times and have it shared, as the crates do. Objects are static
// unless the caller says otherwise.
MeshRenderer* Place(Scene& scene, Transform* parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position, float yaw = 0, bool isStatic = true) {
    GameObject* o = scene.CreateObject(name, parent);
    o->SetStatic(isStatic);
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles({0, yaw, 0});
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->SetMaterial(std::move(material));
    return r;
}

}  // namespace

void BuildRenderDemo(Scene& scene, bool batchStatic) {
    BuildScope build(scene);
    GameObject* room = scene.CreateObject("Room");
    room->SetStatic(true);
    Transform* root = &room->transform();

    auto floor = Material::Create(ShaderKind::Lit, Color(0.75f, 0.75f, 0.72f));
    floor->Texture = Texture::Grid(8, Color(0.55f, 0.55f, 0.55f), Color::White(), 3);
    floor->TextureScale = {2, 1.5f};
    Place(scene, root, "Floor", Mesh::Plane({16, 12}), floor, {0, 0, 0});

    auto wall = Material::Create(ShaderKind::Lit, Color(0.55f, 0.6f, 0.7f));
    wall->Texture = Texture::Noise(3, Color(0.8f, 0.8f, 0.8f), Color::White());
    // The floor reaches 8 to either side and 6 to north and south, so walls 0.5 thick centred at
    // 8.25 and 6.25 have their inner faces on its edges. The side walls are 13 long to close the
    // corners.
    Place(scene, root, "WallNorth", Mesh::Box({16, 2, 0.5f}), wall, {0, 1, 6.25f});
    Place(scene, root, "WallSouth", Mesh::Box({16, 0.5f, 0.5f}), wall, {0, 0.25f, -6.25f});
    Place(scene, root, "WallEast", Mesh::Box({0.5f, 2, 13}), wall, {8.25f, 1, 0});
    Place(scene, root, "WallWest", Mesh::Box({0.5f, 2, 13}), wall, {-8.25f, 1, 0});

    const std::shared_ptr<Material> crates[4] = {
        Material::Create(ShaderKind::Lit, Color(0.85f, 0.45f, 0.2f)), Material::Create(ShaderKind::Lit, Color(0.3f, 0.6f, 0.85f)),
        Material::Create(ShaderKind::Lit, Color(0.9f, 0.8f, 0.3f)), Material::Create(ShaderKind::Lit, Color(0.45f, 0.75f, 0.4f))};
    // These settings sit on shared materials, so they also show on the loose ramp and cone, which
    // reuse crates[2] and crates[0].
    crates[2]->Texture = Texture::Checker(4, Color::White(), Color(0.7f, 0.7f, 0.7f));
    crates[0]->Smoothness = 0.8f;
    auto crate = Mesh::Box({0.8f, 0.8f, 0.8f});
    // Nine columns by four rows: crate 20 is column 2, row 2, so x is 3.2 - 6.4 = -3.2 and z is
    // 4.4 - 3.3 = 1.1. The height of 0.4 is half a crate.
    for (int i = 0; i < 36; ++i) {
        float x = static_cast<float>(i % 9) * 1.6f - 6.4f;
        float z = static_cast<float>(i / 9) * 2.2f - 3.3f;
        float lift = i % 7 == 0 ? 0.8f : 0.0f;  // a few stacked higher
        Place(scene, root, "Crate" + std::to_string(i), crate, crates[i % 4], {x, 0.4f + lift, z},
              static_cast<float>(i * 23));
    }

    // The other primitives stand in front, free to move (not static).
    auto metal = Material::Create(ShaderKind::Lit, Color(0.8f, 0.8f, 0.85f));
    metal->Smoothness = 1.0f;
    Place(scene, nullptr, "Sphere", Mesh::Sphere(0.5f), metal, {-4, 0.5f, -5}, 0, false);
    Place(scene, nullptr, "Cylinder", Mesh::Cylinder(0.4f, 1.2f), crates[1], {-2, 0.6f, -5}, 0, false);
    Place(scene, nullptr, "Capsule", Mesh::Capsule(0.35f, 1.4f), crates[3], {0, 0.7f, -5}, 0, false);
    Place(scene, nullptr, "Cone", Mesh::Cone(0.5f, 1.0f), crates[0], {2, 0.5f, -5}, 0, false);
    Place(scene, nullptr, "Ramp", Mesh::Wedge({1, 0.8f, 1.5f}), crates[2], {4, 0.4f, -5}, 0, false);
    auto glass = Material::Create(ShaderKind::Transparent, Color(0.4f, 0.9f, 1.0f, 0.4f));
    Place(scene, nullptr, "Glass", Mesh::Box({1.2f, 1.2f, 0.1f}), glass, {6, 0.6f, -5}, 0, false);

    GameObject* sun = scene.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->Intensity = 0.9f;

    GameObject* lamp = scene.CreateObject("Lamp");
    lamp->transform().SetPosition({5, 1.5f, 3});
    auto* point = lamp->AddComponent<Light>();
    point->Type = LightType::Point;
    point->Color = Color(1.0f, 0.7f, 0.4f);
    // Light fades as (1 - distance / Range) squared, so a surface 2.5 away gets a quarter and one
    // 5 away gets none.
    point->Range = 5;
    point->Intensity = 1.5f;

    auto* beam = scene.CreateObject("Beam")->AddComponent<LineRenderer>();
    beam->SetPositions({{-7, 1.6f, 5}, {0, 1.6f, 0}, {7, 1.6f, 5}});
    beam->Width = 0.12f;
    beam->SetMaterial(Material::Create(ShaderKind::Unlit, Color(1.0f, 0.2f, 0.2f)));

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 11, -12});
    cameraObject->transform().LookAt({0, 0, -0.5f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 50;
    camera->BackgroundColor = Color(0.12f, 0.14f, 0.2f);

    // Comes last, since the floor, walls and crates must already hang under the room with their
    // meshes and materials set.
    if (batchStatic) StaticBatching::Combine(*room);
}

}  // namespace hw
