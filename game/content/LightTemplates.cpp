// The main light of each room theme: its sun, as RoomLooks sets it, from the upper left.

#include "engine/render/Light.h"
#include "game/content/ContentTemplates.h"
#include "game/content/RoomLooks.h"
#include "game/content/TemplateNames.h"

namespace hw {

namespace {
void RegisterLight(Runtime& runtime, const char* name, Color color, float intensity) {
    // The builder runs later, when the template is used, so colour and intensity are captured by
    // value. Of the name only the pointer is kept, so it must point to text that lives as long as
    // the template, such as a constant.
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

// Reads the theme's look once, at registration; a later change to that look doesn't reach lights
// built from the template.
void RegisterLight(Runtime& runtime, const char* name, LevelTheme theme) {
    const RoomLook& look = RoomLookOf(theme);
    RegisterLight(runtime, name, look.Sun, look.SunIntensity);
}
}  // namespace

void RegisterLightTemplates(Runtime& runtime) {
    RegisterLight(runtime, TemplateNames::DirectionLightBase, LevelTheme::None);
    RegisterLight(runtime, TemplateNames::DirectionLightStorehouse, LevelTheme::Storehouse);
    RegisterLight(runtime, TemplateNames::DirectionLightHall, LevelTheme::Hall);
    RegisterLight(runtime, TemplateNames::DirectionLightGarden, LevelTheme::Garden);
    RegisterLight(runtime, TemplateNames::DirectionLightBoss, LevelTheme::FinalBossDungeon);
}

}  // namespace hw
