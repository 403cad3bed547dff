// "FloatingHealthBar": the bar over hurt enemies and breakable objects.

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentTemplates.h"
#include "game/content/TemplateNames.h"
#include "game/display/StatusBarMesh.h"

namespace hw {

namespace {
// Each part is a child of the bar, so moving, turning or hiding the bar carries both along; depth
// is the part's offset on the bar's own z axis.
GameObject* BarPart(Scene& scene, GameObject* bar, const char* name, const Vec3& size, float depth,
                    std::shared_ptr<Material> material) {
    GameObject* part = scene.CreateObject(name, &bar->transform());
    part->transform().SetLocalPosition({0, 0, depth});
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::SharedBox(size));
    renderer->SetMaterial(std::move(material));
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return part;
}

GameObject* BuildHealthBar(Scene& scene) {
    // Both materials are made when the first bar is built and shared by later bars, so editing one
    // would recolour them all.
    static const auto back = Material::Create(ShaderKind::Unlit, Color(0.08f, 0.08f, 0.1f, 1));
    static const auto fill = Material::Create(ShaderKind::Unlit, Color(0.9f, 0.15f, 0.15f, 1));
    GameObject* bar = scene.CreateObject(TemplateNames::FloatingHealthBar);
    // This component comes before the parts because its Width sizes both boxes.
    auto* status = bar->AddComponent<StatusBarMesh>();
    // The fill sits a little towards the camera (the bar's -z once it faces it).
    BarPart(scene, bar, "Back", {status->Width + 0.06f, 0.14f, 0.02f}, 0.0f, back);
    // Both boxes are 0.02 thick, so an offset of 0.02 makes them touch without overlapping.
    BarPart(scene, bar, "Fill", {status->Width, 0.09f, 0.02f}, -0.02f, fill);
    return bar;
}
}  // namespace

void RegisterHealthBarTemplate(Runtime& runtime) {
    runtime.RegisterTemplate(TemplateNames::FloatingHealthBar, BuildHealthBar);
}

}  // namespace hw
