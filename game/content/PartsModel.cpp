/*
 * Gathers parts and shapes for a character, then bakes the shapes into one mesh whose vertices
 * each carry a colour and a part index. Parts are numbered in the order they are added, with the
 * holder as 0, and those numbers tie the mesh to the objects that move it. The finished mesh stays
 * in a table keyed by model name, so a later model of that name skips its shapes but still makes
 * its own parts. It must therefore add its parts in the same order as the first, or the stored
 * indices would move the wrong pieces.
 */
#include "game/content/PartsModel.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

namespace {
// A map keeps its elements in place as others are inserted, so the reference each model holds to
// its entry stays valid.
std::map<std::string, std::shared_ptr<Mesh>>& Meshes() {
    static std::map<std::string, std::shared_ptr<Mesh>> s_meshes;
    return s_meshes;
}
}  // namespace

// Looking up a new name inserts an empty pointer, which marks the mesh as still to be built. The
// lookup reads _name, so _name must stay declared before _mesh.
PartsModel::PartsModel(Scene& scene, GameObject& holder, std::string name)
    : _scene(scene), _holder(holder), _name(std::move(name)), _mesh(Meshes()[_name]) {
    _parts.push_back(&holder);
}

int PartsModel::Part(const std::string& name, int parent, const Vec3& position, const Vec3& euler) {
    // A negative parent means the holder; an index past the last part throws, so a parent must be
    // added before its children.
    Transform* under = &_parts.at(static_cast<size_t>(std::max(parent, 0)))->transform();
    GameObject* part = _scene.CreateObject(name, under);
    part->transform().SetLocalPosition(position);
    part->transform().SetLocalRotation(Quat::Euler(euler.x, euler.y, euler.z));
    _parts.push_back(part);
    return static_cast<int>(_parts.size()) - 1;
}

// Only gives the object the next index; its place in the scene tree is left as it is.
int PartsModel::Adopt(GameObject& object) {
    _parts.push_back(&object);
    return static_cast<int>(_parts.size()) - 1;
}

GameObject* PartsModel::PartObject(int part) const {
    return part >= 0 && part < static_cast<int>(_parts.size()) ? _parts[static_cast<size_t>(part)] : nullptr;
}

void PartsModel::Add(const Shape& shape, float glow) {
    // A model built before under this name has its mesh: only its parts are made again.
    if (_mesh) return;
    Shape s = shape;
    // The glow travels in the vertex colour's alpha, replacing whatever alpha the caller gave.
    s.color.a = glow;
    _shapes.push_back(s);
}

void PartsModel::Box(int part, const Vec3& size, const Vec3& at, Color color, const Vec3& euler, float glow) {
    Add({Kind::Box, part, size, Vec3::One(), at, euler, color}, glow);
}
void PartsModel::Sphere(int part, float radius, const Vec3& at, Color color, const Vec3& scale, const Vec3& euler, float glow) {
    Add({Kind::Sphere, part, {radius, 0, 0}, scale, at, euler, color}, glow);
}
void PartsModel::Capsule(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler, float glow) {
    Add({Kind::Capsule, part, {radius, height, 0}, Vec3::One(), at, euler, color}, glow);
}
void PartsModel::Cylinder(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler, float glow) {
    Add({Kind::Cylinder, part, {radius, height, 0}, Vec3::One(), at, euler, color}, glow);
}
void PartsModel::Cone(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler, float glow) {
    Add({Kind::Cone, part, {radius, height, 0}, Vec3::One(), at, euler, color}, glow);
}

std::shared_ptr<Material> PartsModel::CharacterMaterial() {
    // Made on the first call and shared, so a change to it shows on every character.
    static const std::shared_ptr<Material> s_material = [] {
        auto m = Material::Create(ShaderKind::Lit, Color::White());
        m->Name = "Character";
        m->Smoothness = 0.35f;
        return m;
    }();
    return s_material;
}

MeshRenderer* PartsModel::Finish() {
    if (_parts.size() > static_cast<size_t>(MeshRenderer::MaxParts))
        Log::Error("Character '" + _name + "' has more parts than a renderer moves");
    // A reference to the table's entry, so filling it here also keeps the mesh for later models.
    std::shared_ptr<Mesh>& mesh = _mesh;
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        // Coarse shapes: a character is small on screen, and every vertex is skinned.
        for (const Shape& s : _shapes) {
            std::shared_ptr<Mesh> piece;
            Vec3 scale = Vec3::One();
            switch (s.kind) {
                case Kind::Box: piece = Mesh::Box(s.size); break;
                case Kind::Sphere:
                    piece = Mesh::Sphere(s.size.x, 14, 9);
                    scale = s.scale;
                    break;
                case Kind::Capsule: piece = Mesh::Capsule(s.size.x, s.size.y, 12, 3); break;
                case Kind::Cylinder: piece = Mesh::Cylinder(s.size.x, s.size.y, 14); break;
                case Kind::Cone: piece = Mesh::Cone(s.size.x, s.size.y, 14); break;
            }
            size_t first = mesh->Positions.size();
            mesh->Append(*piece, Mat4::TRS(s.at, Quat::Euler(s.euler.x, s.euler.y, s.euler.z), scale),
                         {0, static_cast<uint32_t>(piece->Indices.size())});
            // Brings both arrays to exactly the vertices present before this piece, whatever
            // Append did to them, so the next resizes fill only the new ones. With 24 vertices in
            // place and 10 added, entries 24 to 33 get this shape's colour and part.
            mesh->Colors.resize(first, Color(1, 1, 1, 0));
            mesh->Parts.resize(first, 0);
            mesh->Colors.resize(mesh->Positions.size(), s.color);
            mesh->Parts.resize(mesh->Positions.size(), static_cast<uint8_t>(std::max(s.part, 0)));
        }
    }
    auto* renderer = _holder.AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->SetMaterial(CharacterMaterial());
    // The list is this model's own even when the mesh is shared, so each character poses
    // separately.
    renderer->SetParts(_parts);
    return renderer;
}

}  // namespace hw
