// The main light of each room theme.

#include "engine/render/Light.h"
#include "game/content/ContentTemplates.h"
#include "game/content/TemplateNames.h"

namespace hw {

namespace {
void RegisterLight(Runtime& runtime, const char* name, Color color, float intensity) {
    runtime.RegisterTemplate(name, [name, color, intensity](Scene& scene) {
        GameObject* object = scene.CreateObject(name);
        object->transform().SetEulerAngles({50, -30, 0});
        auto* light = object->AddComponent<Light>();
        light->Type = LightType::Directional;
        light->Color = color;
        light->Intensity = intensity;
        return object;
    });
}
}  // namespace

void RegisterLightTemplates(Runtime& runtime) {
    RegisterLight(runtime, TemplateNames::DirectionLightBase, {1.0f, 0.97f, 0.92f, 1}, 1.0f);
    RegisterLight(runtime, TemplateNames::DirectionLightStorehouse, {1.0f, 0.88f, 0.70f, 1}, 0.95f);
    RegisterLight(runtime, TemplateNames::DirectionLightHall, {0.85f, 0.92f, 1.0f, 1}, 1.0f);
    RegisterLight(runtime, TemplateNames::DirectionLightGarden, {0.90f, 1.0f, 0.80f, 1}, 1.05f);
    RegisterLight(runtime, TemplateNames::DirectionLightBoss, {1.0f, 0.55f, 0.50f, 1}, 0.8f);
}

}  // namespace hw
