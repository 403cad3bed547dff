#pragma once
// What an Animator's clips write to: the objects their track paths name below the animated
// object, found once and found again if they go away, and the renderers whose colour is
// animated, each given its own copy of its material first so a shared material (and every
// other object drawn with it) is left alone.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallBlocks.h"

namespace hw {

class GameObject;
class Material;
class MeshRenderer;

class AnimationTargets {
public:
    explicit AnimationTargets(GameObject& root) : _root(root) {}

    // The object at `path` ("" is the animated object itself), or none; inactive ones count.
    GameObject* Find(const std::string& path);
    // Sets the main colour of the object's MeshRenderer, instancing its material once; an
    // object without one takes it through its Tintable component (an interface image or text).
    void SetColor(GameObject& object, const Color& color);

private:
    struct Instanced {
        Ref<MeshRenderer> renderer;
        std::weak_ptr<Material> material;
    };

    struct Path {
        std::string path;
        Ref<GameObject> object;
    };

    GameObject& _root;
    // A clip names a few objects: a short list searched in order beats hashing every name.
    SmallBlocks::Vector<Path> _paths;
    std::unordered_map<const GameObject*, Instanced> _materials;
};

}  // namespace hw
