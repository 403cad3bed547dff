/*
 * Builds the backdrop of the menu screens straight into a scene: boxes for the room, a posed hero
 * and, in the Ready mood, crates and an enemy. The mood picks a room theme, and that theme
 * supplies the wall materials, the doorway colour, the sun and the atmosphere. All of it is set up
 * in one pass; afterwards SlowSway moves the camera each frame.
 */
#include "game/content/MenuScenery.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/content/EffectLooks.h"
#include "game/content/FighterLooks.h"
#include "game/content/HeroAnimations.h"
#include "game/content/HeroLook.h"
#include "game/content/RoomLooks.h"

namespace hw {

namespace {

// Sways the camera gently about its place, looking at the same point, on real time.
class SlowSway : public Component {
public:
    // Both are world points, to be set before the first Update; BuildMenuScenery fills them right
    // after adding the component.
    Vec3 Home;
    Vec3 Focus;

protected:
    void Update() override {
        _time += Time::UnscaledDeltaTime();
        // The three rates differ, with periods of about 27, 20 and 33 seconds, so the path takes
        // long to repeat. At time 0 the offset is 0.3 along Z, as the cosine starts at 1.
        Vec3 at = Home + Vec3{0.9f * std::sin(_time * 0.23f), 0.25f * std::sin(_time * 0.31f), 0.3f * std::cos(_time * 0.19f)};
        transform().SetPosition(at);
        transform().LookAt(Focus);
    }

private:
    float _time = 0;
};

// `at` is the box's centre in world space. The renderer is returned so that a caller can adjust
// it, as the door bulb does with its shadow.
MeshRenderer* Block(Scene& scene, const char* name, Vec3 size, Vec3 at, const std::shared_ptr<Material>& material) {
    GameObject* object = scene.CreateObject(name);
    object->transform().SetPosition(at);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Box(size));
    renderer->SetMaterial(material);
    return renderer;
}

GameObject* HeroFigure(Scene& scene, Vec3 at, float yaw, const char* pose) {
    GameObject* root = scene.CreateObject("HeroFigure");
    root->transform().SetPosition(at);
    GameObject* body = scene.CreateObject("Body", &root->transform());
    // The root marks the spot on the floor; the body hangs 0.8 above it and is the part that takes
    // the yaw.
    body->transform().SetLocalPosition({0, 0.8f, 0});
    body->transform().SetLocalRotation(Quat::Euler(0, yaw, 0));
    auto* animator = body->AddComponent<Animator>();
    SetUpHeroAnimator(*animator);
    GameObject* model = scene.CreateObject(HeroModel, &body->transform());
    HeroLookParts look = AddHeroLook(scene, *body, *model);
    if (!look.Swords.empty()) look.Swords[1]->SetActive(true);
    if (!look.Pistols.empty()) look.Pistols[0]->SetActive(true);
    // Idle starts at its beginning and Die at its end, so the fallen hero is already down when the
    // screen appears. The pose becomes a std::string so that the text is compared, not the
    // pointers.
    animator->Play(pose, 0, std::string(pose) == "Die" ? 1.0f : 0.0f);
    return root;
}

}  // namespace

void BuildMenuScenery(Scene& scene, MenuMood mood) {
    const LevelTheme theme = mood == MenuMood::Ready ? LevelTheme::Storehouse : LevelTheme::FinalBossDungeon;
    const RoomLook& look = RoomLookOf(theme);
    auto surface = RoomSurfaceMaterial(theme);
    auto trim = RoomTrimMaterial(theme);

    // A corner of a room: floor, two walls with their caps and a door frame's lamp.
    Block(scene, "MenuFloor", {12, 0.2f, 9}, {0, -0.1f, 0.5f}, surface);
    // The walls start well below the floor and end at 2.5 (0.45 plus half of 4.1), which is where
    // the caps, spanning 2.5 to 2.62, sit on them.
    Block(scene, "MenuWallBack", {12, 4.1f, 0.5f}, {0, 0.45f, 4.25f}, surface);
    Block(scene, "MenuWallSide", {0.5f, 4.1f, 9}, {-5.75f, 0.45f, 0.5f}, surface);
    Block(scene, "MenuCapBack", {12.1f, 0.12f, 0.6f}, {0, 2.56f, 4.25f}, trim);
    Block(scene, "MenuCapSide", {0.6f, 0.12f, 9.1f}, {-5.75f, 2.56f, 0.5f}, trim);
    Block(scene, "MenuSkirting", {12, 0.14f, 0.05f}, {0, 0.07f, 3.98f}, trim);
    Block(scene, "MenuDoor", {1.4f, 2.5f, 0.6f}, {2.5f, 1.25f, 4.2f}, trim);
    auto doorway = Material::Create(ShaderKind::Unlit, look.Surround);
    // Shares the door block's depth centre but is 0.02 deeper, so its face stands 0.01 in front
    // and shows as an opening, framed by 0.2 of trim at each side and 0.3 above.
    Block(scene, "MenuDoorway", {1.0f, 2.2f, 0.62f}, {2.5f, 1.1f, 4.2f}, doorway);
    GameObject* lamp = scene.CreateObject("MenuDoorLamp");
    lamp->transform().SetPosition({2.5f, 2.35f, 3.85f});
    auto* lampLight = lamp->AddComponent<Light>();
    lampLight->Type = LightType::Point;
    lampLight->Color = mood == MenuMood::Ready ? Color::Hex(0x4CFF6A) : Color::Hex(0xFF4030);
    lampLight->Intensity = 1.8f;
    lampLight->Range = 3.5f;
    auto bulb = Material::Create(ShaderKind::Unlit, lampLight->Color);
    bulb->Emission = 1.2f;
    Block(scene, "MenuDoorBulb", {0.4f, 0.1f, 0.1f}, {2.5f, 2.35f, 3.88f}, bulb)->CastShadows = false;

    if (mood == MenuMood::Ready) {
        for (Vec3 at : {Vec3{-4.6f, 0, 3.0f}, Vec3{-3.8f, 0, 3.5f}, Vec3{-4.3f, 0.8f, 3.2f}, Vec3{4.4f, 0, 3.4f}}) {
            GameObject* crate = scene.CreateObject("MenuCrate");
            crate->transform().SetPosition(at);
            // Derives a different turn for each crate from its x, 20 degrees a unit: -4.6 gives
            // -92 and -3.8 gives -76.
            crate->transform().SetRotation(Quat::Euler(0, at.x * 20, 0));
            auto* renderer = crate->AddComponent<MeshRenderer>();
            renderer->SetMesh(EffectLooks::CrateMesh(at.y > 0));
            renderer->SetMaterial(EffectLooks::CrateMaterial());
        }
        HeroFigure(scene, {-2.9f, 0, 0.2f}, 200, "Idle");
        // A brawler squares up across the floor.
        GameObject* enemy = scene.CreateObject("MenuBrawler");
        enemy->transform().SetPosition({3.3f, 0, 1.0f});
        GameObject* enemyBody = scene.CreateObject("Body", &enemy->transform());
        enemyBody->transform().SetLocalPosition({0, 0.5f, 0});
        enemyBody->transform().SetLocalRotation(Quat::Euler(0, 215, 0));
        AddFighterLook(scene, *enemyBody, "EnemyMelee", 0.3f, 1.0f);
    } else {
        HeroFigure(scene, {-3.2f, 0, 0.4f}, 120, "Die");
    }

    GameObject* sun = scene.CreateObject("MenuSun");
    sun->transform().SetEulerAngles({50, -30, 0});
    auto* light = sun->AddComponent<Light>();
    light->Color = look.Sun;
    // A theme with a weaker sun is lifted to 0.8 so that the figures stay visible; a brighter one
    // is used as it is.
    light->Intensity = std::max(look.SunIntensity, 0.8f);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 40;
    auto* sway = cameraObject->AddComponent<SlowSway>();
    sway->Home = {0.2f, 3.6f, -6.2f};
    sway->Focus = {0.0f, 0.9f, 1.4f};
    // Placed here as well, so the view is right even before SlowSway's first Update.
    cameraObject->transform().SetPosition(sway->Home);
    cameraObject->transform().LookAt(sway->Focus);
    ApplyRoomAtmosphere(scene, theme);
    // Comes after ApplyRoomAtmosphere so that the menu's vignette has the last word. Without a
    // Renderer service the scenery is still built.
    if (Renderer* renderer = Runtime::Current().FindService<Renderer>()) renderer->Settings().Vignette = 0.65f;
}

}  // namespace hw
