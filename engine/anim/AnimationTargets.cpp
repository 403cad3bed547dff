/*
 * Resolves track paths to objects and applies animated colours for one animated root. Both the
 * found objects and the material copies are remembered between calls, so repeated sampling does
 * not search or clone again while they remain valid.
 */
#include "engine/anim/AnimationTargets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Tintable.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

GameObject* AnimationTargets::Find(const std::string& path) {
    if (path.empty()) return &_root;
    auto known = std::find_if(_paths.begin(), _paths.end(), [&](const Path& p) { return p.path == path; });
    if (known == _paths.end()) known = _paths.insert(_paths.end(), {path, {}});
    Ref<GameObject>& cached = known->object;
    // An empty reference triggers a new search, so a path that found nothing is tried again on
    // every call and picks up an object added later.
    if (!cached) {
        Transform* found = _root.transform().Find(path);
        cached.Reset(found ? &found->gameObject() : nullptr);
    }
    return cached.Get();
}

void AnimationTargets::SetColor(GameObject& object, const Color& color) {
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    if (!renderer) {
        if (auto* tintable = object.GetComponent<Tintable>()) tintable->SetTint(color);
        return;
    }
    Instanced& entry = _materials[&object];
    std::shared_ptr<Material> current = renderer->Material();
    // Ours only while the renderer still shows the copy we gave it; a material swapped in
    // since then is copied in turn.
    if (entry.renderer != renderer || !current || entry.material.lock() != current) {
        std::shared_ptr<Material> copy = current ? current->Clone() : Material::Create(ShaderKind::Lit);
        // Only slot 0 is replaced when the renderer already has materials, leaving the other slots
        // as they were.
        if (renderer->Materials().empty()) renderer->SetMaterial(copy);
        else renderer->SetMaterialAt(0, copy);
        entry = {Ref<MeshRenderer>(renderer), copy};
        current = copy;
    }
    current->Color = color;
}

}  // namespace hw
