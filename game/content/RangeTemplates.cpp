// The shooting range: the paying terminal (which carries the room's range controller), the
// three numbered target spawners, the practice spawner, the tables, the end area behind the
// targets, the target itself and the overlay that replaces the HUD during an attempt.
//
// Nothing here stands in the way of a shot between the firing line and the end area: tables
// are lower than the shots fly, spawners have no solid parts.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/combat/DamageableObject.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/TemplateNames.h"
#include "game/content/UsableTemplates.h"
#include "game/display/BulletsCounter.h"
#include "game/level/LevelObjectType.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/ShootingRangeController.h"
#include "game/puzzle/ShootingRangeEndArea.h"
#include "game/puzzle/ShootingRangeSpawnerActivatableObjectController.h"
#include "game/puzzle/ShootingRangeTargetController.h"
#include "game/ui/HudStyle.h"

namespace hw {

namespace {
using enum LevelObjectType;
using ContentShapes::Glow;
using ContentShapes::Plain;

std::string Name(LevelObjectType type) { return LevelObjectTypeName(type); }

// What an attempt costs, in coins.
constexpr int ShootingRangePrice = 10;
// Shots fly at half a unit up; tables stay below them.
constexpr float TableHeight = 0.35f;

const Color Steel{0.29f, 0.32f, 0.36f, 1};
const Color Hazard{0.95f, 0.72f, 0.02f, 1};
const Color Usable{0.49f, 0.93f, 1.0f, 1};

GameObject* BuildTerminal(Scene& scene) {
    GameObject* root = BuildShop(scene, ShootingRangeTerminal, ShootingRangePrice, {0.4f, 1.0f, 0.5f, 1});
    root->AddComponent<ShootingRangeController>()->SetShootingRangeCanvasTemplate(TemplateNames::ShootingRangeCanvas);
    return root;
}

// A low dispenser at the end of its lane, with one mark per number; shots and targets pass it.
void SpawnerLook(Scene& scene, GameObject& root, int marks) {
    ContentShapes::Box(scene, &root.transform(), "Dispenser", {0.6f, 0.3f, 0.4f}, {0, 0.15f, 0}, Plain("RangeDispenser", Steel),
                       false);
    ContentShapes::Box(scene, &root.transform(), "Stripe", {0.62f, 0.06f, 0.42f}, {0, 0.24f, 0}, Plain("RangeHazard", Hazard),
                       false);
    for (int i = 0; i < marks; ++i) {
        const float x = (static_cast<float>(i) - static_cast<float>(marks - 1) * 0.5f) * 0.12f;
        ContentShapes::Box(scene, &root.transform(), "Mark" + std::to_string(i + 1), {0.08f, 0.03f, 0.08f},
                           {x, 0.315f, 0}, Glow("RangeMark", Usable), false);
    }
}

GameObject* BuildSpawner(Scene& scene, LevelObjectType type, int number) {
    GameObject* root = scene.CreateObject(Name(type));
    SpawnerLook(scene, *root, number);
    auto* spawner = root->AddComponent<ShootingRangeSpawnerActivatableObjectController>();
    spawner->SetNumber(number);
    spawner->SetTargetTemplate(TemplateNames::ShootingRangeTarget);
    return root;
}

GameObject* BuildPracticeSpawner(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(ShootingRangeTargetSpawnerShort));
    SpawnerLook(scene, *root, 0);
    root->AddComponent<ShootingRangeSpawnerNonStop>()->SetTargetTemplate(TemplateNames::ShootingRangeTarget);
    return root;
}

GameObject* BuildTable(Scene& scene, LevelObjectType type, float depth) {
    GameObject* root = scene.CreateObject(Name(type));
    ContentShapes::Box(scene, &root->transform(), "Top", {1, TableHeight, depth}, {0, TableHeight * 0.5f, 0},
                       Plain("RangeTable", Steel), true);
    ContentShapes::Box(scene, &root->transform(), "Edge", {1, 0.04f, 0.06f}, {0, TableHeight + 0.02f, -depth * 0.5f + 0.03f},
                       Plain("RangeHazard", Hazard), false);
    ContentShapes::MarkStatic(*root, 0);
    return root;
}

// The area counts what enters it; the backstop behind it stops the shot where the player sees
// it end. The two do not overlap.
GameObject* BuildEndArea(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(LevelObjectType::ShootingRangeEndArea));
    auto* area = root->AddComponent<BoxCollider>();
    area->SetIsTrigger(true);
    // Clear of the floor and of the backstop: neither counts as a shot.
    area->SetSize({1, 1.1f, 0.8f});
    area->SetCenter({0, 0.65f, -0.1f});
    ContentShapes::Box(scene, &root->transform(), "Backstop", {1, 1.2f, 0.1f}, {0, 0.6f, 0.4f},
                       Plain("RangeBackstop", {0.12f, 0.13f, 0.15f, 1}), true);
    ContentShapes::Box(scene, &root->transform(), "Line", {1, 0.01f, 0.08f}, {0, 0.005f, -0.46f}, Plain("RangeHazard", Hazard),
                       false);
    root->AddComponent<hw::ShootingRangeEndArea>();
    return root;
}

// A round board on a post, rings on both faces; one hit brings it down.
GameObject* BuildTarget(Scene& scene) {
    GameObject* root = scene.CreateObject(TemplateNames::ShootingRangeTarget);
    ContentShapes::Box(scene, &root->transform(), "Post", {0.08f, 0.3f, 0.08f}, {0, 0.15f, 0}, Plain("TargetPost", Steel), false);
    GameObject* board = ContentShapes::Cylinder(scene, &root->transform(), "Board", 0.35f, 0.12f, {0, 0.55f, 0},
                                                Plain("TargetWhite", {0.94f, 0.94f, 0.92f, 1}), false);
    board->transform().SetLocalEulerAngles({90, 0, 0});
    ContentShapes::Cylinder(scene, &board->transform(), "Ring", 0.25f, 0.13f, Vec3::Zero(), Plain("TargetRed", {0.85f, 0.15f, 0.12f, 1}),
                            false);
    ContentShapes::Cylinder(scene, &board->transform(), "Centre", 0.1f, 0.14f, Vec3::Zero(),
                            Plain("TargetWhite", {0.94f, 0.94f, 0.92f, 1}), false);
    auto* solid = root->AddComponent<BoxCollider>();
    solid->SetSize({0.7f, 0.7f, 0.3f});
    solid->SetCenter({0, 0.55f, 0});
    root->AddComponent<DamageableObject>()->SetMaxHealthSetting(1);
    root->AddComponent<ShootingRangeTargetController>();
    return root;
}

// The overlay: the shots left at the top, a hint under them, the fire button at the thumb.
GameObject* BuildOverlay(Scene&) {
    namespace S = HudStyle;
    Canvas* canvas = UI::CreateCanvas(TemplateNames::ShootingRangeCanvas, 1);
    GameObject* root = &canvas->gameObject();

    GameObject* fire = UI::CreateWidget("TryForceShootButton", root);
    RectTransform::Of(*fire).SetAnchor({0.86f, 0.22f}, {260, 260});
    auto* disc = fire->AddComponent<UiImage>();
    disc->Sprite = SpriteShape::Circle;
    disc->Color = Color(0.3f, 0.6f, 0.9f, 0.9f);
    auto* button = fire->AddComponent<Button>();
    button->AddListener([] { SoundController::Instance().ButtonClick(); });
    UI::CreateLabel("TryForceShootButtonLabel", fire, Localizer::Get("Shoot"), S::LabelSize)->Color = S::TextLight;

    GameObject* counterPanel = UI::CreateWidget("BulletsCounter", root);
    RectTransform::Of(*counterPanel).SetAnchor({0.5f, 0.9f}, {360, 150});
    auto* back = counterPanel->AddComponent<UiImage>();
    back->Sprite = SpriteShape::RoundedRect;
    back->Color = S::SmallMessageBack;
    back->RaycastTarget = false;
    std::vector<GameObject*> bullets;
    for (int i = 0; i < ShootingRangeController::Shots; ++i) {
        GameObject* bullet = UI::CreateWidget("Bullet" + std::to_string(i + 1), counterPanel);
        RectTransform::Of(*bullet).SetAnchor({0.25f + 0.25f * static_cast<float>(i), 0.5f}, {56, 110});
        auto* image = bullet->AddComponent<UiImage>();
        image->Sprite = SpriteShape::RoundedRect;
        image->Color = S::Coins;
        image->RaycastTarget = false;
        bullets.push_back(bullet);
    }
    counterPanel->AddComponent<BulletsCounter>()->SetBullets(bullets);

    GameObject* hint = UI::CreateWidget("ShootingRangeHint", root);
    RectTransform::Of(*hint).SetAnchor({0.5f, 0.77f}, {1200, 80});
    Text* text = UI::CreateLabel("ShootingRangeHintText", hint, Localizer::Get("ShootingRangeHint"), S::BodySize);
    text->Color = S::TextLight;
    return root;
}
}  // namespace

void RegisterRangeTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(Name(ShootingRangeTerminal), BuildTerminal);
    runtime.RegisterTemplate(Name(ShootingRangeTargetSpawner1), [](Scene& s) { return BuildSpawner(s, ShootingRangeTargetSpawner1, 1); });
    runtime.RegisterTemplate(Name(ShootingRangeTargetSpawner2), [](Scene& s) { return BuildSpawner(s, ShootingRangeTargetSpawner2, 2); });
    runtime.RegisterTemplate(Name(ShootingRangeTargetSpawner3), [](Scene& s) { return BuildSpawner(s, ShootingRangeTargetSpawner3, 3); });
    runtime.RegisterTemplate(Name(ShootingRangeTargetSpawnerShort), BuildPracticeSpawner);
    runtime.RegisterTemplate(Name(ShootingRangeTable), [](Scene& s) { return BuildTable(s, ShootingRangeTable, 0.6f); });
    runtime.RegisterTemplate(Name(ShootingRangeTableShort), [](Scene& s) { return BuildTable(s, ShootingRangeTableShort, 0.3f); });
    runtime.RegisterTemplate(Name(LevelObjectType::ShootingRangeEndArea), BuildEndArea);
    runtime.RegisterTemplate(TemplateNames::ShootingRangeTarget, BuildTarget);
    runtime.RegisterTemplate(TemplateNames::ShootingRangeCanvas, BuildOverlay);
}

}  // namespace hw
