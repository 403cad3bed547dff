#pragma once
// Characters built from parts: each part is an object that poses can move (a head, an arm, a
// held sword), and the shapes on every part go into one mesh of vertex colours drawn by one
// renderer, so a whole character is one draw (MeshRenderer::SetParts).
//
//   PartsModel model(scene, *holder, "Hero");
//   int torso = model.Part("Torso", PartsModel::Root, {0, 0.1f, 0});
//   model.Sphere(torso, 0.25f, {0, 0.2f, 0}, teal);
//   model.Finish();
//
// Shapes are given in their part's own frame, colours as seen; a glow above 0 makes a shape
// shine by itself (eyes, visors, lamps). The mesh is built once per model name and shared by
// every character built later under that name.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace hw {

class Material;
class Mesh;
class MeshRenderer;
class Scene;

class PartsModel {
public:
    // The holder itself: shapes on it move with the whole model.
    static constexpr int Root = 0;

    PartsModel(Scene& scene, GameObject& holder, std::string name);

    // A new part under `parent` (Root: right under the holder), its pivot at `position`.
    int Part(const std::string& name, int parent, const Vec3& position, const Vec3& euler = Vec3::Zero());
    // An object outside the holder's tree that moves a part of the model (a ring that stays
    // level while the model leans).
    int Adopt(GameObject& object);
    GameObject* PartObject(int part) const;

    void Box(int part, const Vec3& size, const Vec3& at, Color color, const Vec3& euler = Vec3::Zero(), float glow = 0);
    // An ellipsoid: a sphere of `radius` stretched by `scale`.
    void Sphere(int part, float radius, const Vec3& at, Color color, const Vec3& scale = Vec3::One(),
                const Vec3& euler = Vec3::Zero(), float glow = 0);
    // Along the part's y unless turned.
    void Capsule(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler = Vec3::Zero(),
                 float glow = 0);
    void Cylinder(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler = Vec3::Zero(),
                  float glow = 0);
    // Base at -height/2, tip at +height/2 along y unless turned.
    void Cone(int part, float radius, float height, const Vec3& at, Color color, const Vec3& euler = Vec3::Zero(),
              float glow = 0);

    // The renderer on the holder, drawing every part with the characters' shared material.
    MeshRenderer* Finish();

    // The lit white material every character is drawn with (vertex colours carry the colour).
    static std::shared_ptr<Material> CharacterMaterial();

private:
    enum class Kind { Box, Sphere, Capsule, Cylinder, Cone };
    struct Shape {
        Kind kind;
        int part;
        Vec3 size;  // box size; sphere radius in x with the scale in size; capsule etc. (radius, height)
        Vec3 scale;
        Vec3 at;
        Vec3 euler;
        Color color;
    };
    void Add(const Shape& shape, float glow);

    Scene& _scene;
    GameObject& _holder;
    std::string _name;
    std::vector<GameObject*> _parts;
    std::vector<Shape> _shapes;
    // The mesh kept for the name, made by the first model's Finish.
    std::shared_ptr<Mesh>& _mesh;
};

}  // namespace hw
