// The objects the hero uses: chests, shops, information terminals, teleports, map tables, the
// workbench and the healing station. Each carries its UsableObjectController on its root,
// with the Type it is registered under and its price; the root's collider is what the hero's
// look-ahead finds.

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/SoundEffectClips.h"
#include "game/content/UsableTemplates.h"
#include "game/level/records/LevelCell.h"
#include "game/level/records/LevelObjectType.h"
#include "game/room/ChestUsableObjectController.h"
#include "game/room/UsableObjectController.h"

namespace hw {

namespace {
using enum LevelObjectType;

// What each shop asks, in coins.
constexpr int MedicineShopPrice = 50;
constexpr int BombShopPrice = 30;
constexpr int HeartsShopPrice = 150;

std::string Name(LevelObjectType type) { return LevelObjectTypeName(type); }

void SolidRoot(GameObject& root, Vec3 size) {
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
}

UsableObjectController* Usable(GameObject& root, LevelObjectType type, int price) {
    auto* usable = root.AddComponent<UsableObjectController>();
    usable->Type = type;
    usable->Price = price;
    return usable;
}

// A pedestal with a glowing screen: the information terminals.
GameObject* BuildTerminal(Scene& scene, LevelObjectType type, Color screen) {
    const std::string name = Name(type);
    GameObject* root = scene.CreateObject(name);
    ContentShapes::Box(scene, &root->transform(), "Model", {0.5f, 1.0f, 0.4f}, {0, 0.5f, 0},
                       ContentShapes::Plain("Terminal", {0.25f, 0.27f, 0.32f, 1}), false);
    GameObject* display = ContentShapes::Box(scene, &root->transform(), "Screen", {0.44f, 0.3f, 0.04f}, {0, 0.95f, -0.2f},
                                             ContentShapes::Glow(name + "Screen", screen), false);
    display->transform().SetLocalEulerAngles({-30, 0, 0});
    SolidRoot(*root, {0.5f, 1.1f, 0.4f});
    Usable(*root, type, 0);
    return root;
}

// A round pad with a glowing ring: the teleports.
GameObject* BuildTeleport(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Teleport));
    ContentShapes::Cylinder(scene, &root->transform(), "Model", 0.45f, 0.15f, {0, 0.075f, 0},
                            ContentShapes::Plain("TeleportPad", {0.30f, 0.32f, 0.40f, 1}), false);
    ContentShapes::Cylinder(scene, &root->transform(), "Ring", 0.35f, 0.04f, {0, 0.17f, 0},
                            ContentShapes::Glow("TeleportRing", {0.35f, 0.85f, 1.0f, 1}), false);
    ContentShapes::Cylinder(scene, &root->transform(), "Beam", 0.08f, 1.2f, {0, 0.8f, 0},
                            ContentShapes::Glow("TeleportBeam", {0.6f, 0.95f, 1.0f, 1}), false);
    SolidRoot(*root, {0.8f, 1.0f, 0.8f});
    Usable(*root, Teleport, 0);
    return root;
}

// A low table with the map lying on it.
GameObject* BuildMapTable(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(MapTable));
    ContentShapes::Box(scene, &root->transform(), "Model", {0.9f, 0.7f, 0.7f}, {0, 0.35f, 0},
                       ContentShapes::Plain("MapTableWood", {0.45f, 0.32f, 0.20f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "Map", {0.75f, 0.02f, 0.55f}, {0, 0.71f, 0},
                       ContentShapes::Glow("MapTableSheet", {0.85f, 0.80f, 0.60f, 1}), false);
    SolidRoot(*root, {0.9f, 0.8f, 0.7f});
    Usable(*root, MapTable, 0);
    return root;
}

// A bench with a vice and tools: crafting.
GameObject* BuildWorkbench(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Workbench));
    ContentShapes::Box(scene, &root->transform(), "Model", {0.95f, 0.75f, 0.6f}, {0, 0.375f, 0},
                       ContentShapes::Plain("WorkbenchTop", {0.50f, 0.40f, 0.28f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "Vice", {0.2f, 0.2f, 0.2f}, {0.3f, 0.85f, 0},
                       ContentShapes::Plain("WorkbenchVice", {0.35f, 0.40f, 0.45f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "Wrench", {0.35f, 0.04f, 0.08f}, {-0.15f, 0.77f, 0.05f},
                       ContentShapes::Glow("WorkbenchWrench", {0.95f, 0.75f, 0.3f, 1}), false);
    SolidRoot(*root, {0.95f, 0.9f, 0.6f});
    Usable(*root, Workbench, 0);
    return root;
}

// A wall-high cabinet with a red cross: heals the hero fully.
GameObject* BuildHealingStation(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Heal));
    ContentShapes::Box(scene, &root->transform(), "Model", {0.7f, 1.2f, 0.4f}, {0, 0.6f, 0},
                       ContentShapes::Plain("HealCabinet", {0.90f, 0.92f, 0.95f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "CrossA", {0.36f, 0.1f, 0.04f}, {0, 0.85f, -0.2f},
                       ContentShapes::Glow("HealCross", {0.95f, 0.2f, 0.25f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "CrossB", {0.1f, 0.36f, 0.04f}, {0, 0.85f, -0.2f},
                       ContentShapes::Glow("HealCross", {0.95f, 0.2f, 0.25f, 1}), false);
    SolidRoot(*root, {0.7f, 1.2f, 0.4f});
    Usable(*root, Heal, 0)->SetOwnSound(MakeSoundEffectClip(SoundEffect::CollectHeal));
    return root;
}
}  // namespace

// A chest's body, its lid ("Top") and the sparkle that shows when it opens. The trigger on
// the root, a little larger than the body, is what the look-ahead finds until it opens.
GameObject* BuildChest(Scene& scene, LevelObjectType type) {
    const std::string name = Name(type);
    GameObject* root = scene.CreateObject(name);
    ContentShapes::Box(scene, &root->transform(), "Model", {0.8f, 0.5f, 0.6f}, {0, 0.25f, 0},
                       ContentShapes::Plain("Chest", {0.55f, 0.38f, 0.18f, 1}), true);
    const Vec3 lidSize{0.84f, 0.15f, 0.64f};
    GameObject* top = ContentShapes::Box(scene, &root->transform(), "Top", lidSize, {0, 0.57f, 0},
                                         ContentShapes::Plain("ChestTop", {0.70f, 0.55f, 0.20f, 1}), false);
    GameObject* particle = ContentShapes::Box(scene, &root->transform(), "Particle", {0.5f, 0.5f, 0.5f}, {0, 0.9f, 0},
                                              ContentShapes::Glow("ChestSparkle", {1.0f, 0.9f, 0.4f, 1}), false);
    particle->transform().SetLocalEulerAngles({45, 45, 0});
    particle->SetActive(false);
    auto* area = root->AddComponent<BoxCollider>();
    area->SetIsTrigger(true);
    area->SetSize({0.9f, 0.8f, 0.7f});
    area->SetCenter({0, 0.4f, 0});
    auto* chest = root->AddComponent<ChestUsableObjectController>();
    chest->Type = type;
    chest->SetTop(top, lidSize);
    chest->SetParticle(particle);
    return root;
}

// A counter with a coloured sign on top: the shops and the fish-feed stand.
GameObject* BuildShop(Scene& scene, LevelObjectType type, int price, Color sign) {
    const std::string name = Name(type);
    GameObject* root = scene.CreateObject(name);
    ContentShapes::Box(scene, &root->transform(), "Model", {0.9f, 0.9f, 0.6f}, {0, 0.45f, 0},
                       ContentShapes::Plain("ShopCounter", {0.32f, 0.34f, 0.40f, 1}), false);
    ContentShapes::Box(scene, &root->transform(), "Sign", {0.7f, 0.35f, 0.08f}, {0, 1.15f, 0},
                       ContentShapes::Glow(name + "Sign", sign), false);
    SolidRoot(*root, {0.9f, 1.0f, 0.6f});
    Usable(*root, type, price);
    return root;
}

void RegisterUsableTemplates(Runtime& runtime) {
    for (int t = 1; t < LevelObjectTypeCount; ++t) {
        auto type = static_cast<LevelObjectType>(t);
        if (LevelCell::IsChest(type)) runtime.RegisterTemplate(Name(type), [type](Scene& s) { return BuildChest(s, type); });
    }
    auto shop = [&](LevelObjectType type, int price, Color sign) {
        runtime.RegisterTemplate(Name(type), [=](Scene& s) { return BuildShop(s, type, price, sign); });
    };
    shop(MedicineShop, MedicineShopPrice, {0.95f, 0.95f, 0.95f, 1});
    shop(BombShop, BombShopPrice, {1.0f, 0.55f, 0.15f, 1});
    shop(HeartsShop, HeartsShopPrice, {1.0f, 0.25f, 0.35f, 1});
    shop(FishFeedShop, 0, {0.35f, 0.7f, 1.0f, 1});

    auto terminal = [&](LevelObjectType type, Color screen) {
        runtime.RegisterTemplate(Name(type), [=](Scene& s) { return BuildTerminal(s, type, screen); });
    };
    const Color info{0.35f, 0.85f, 0.95f, 1};
    for (LevelObjectType type : {InfoTerminal1, InfoTerminal2, InfoTerminal3, InfoTerminal4, InfoTerminal5, InfoTerminal6,
                                 InfoTerminalHintGoBack, InfoTerminalRateUs})
        terminal(type, info);
    terminal(InfoTerminalWeaponColorChangerMain, {0.9f, 0.9f, 0.9f, 1});
    terminal(InfoTerminalWeaponColorChanger1, {0.3f, 0.6f, 1.0f, 1});
    terminal(InfoTerminalWeaponColorChanger2, {1.0f, 0.35f, 0.3f, 1});
    terminal(InfoTerminalWeaponColorChanger3, {0.4f, 1.0f, 0.45f, 1});

    runtime.RegisterTemplate(Name(Teleport), BuildTeleport);
    runtime.RegisterTemplate(Name(MapTable), BuildMapTable);
    runtime.RegisterTemplate(Name(Workbench), BuildWorkbench);
    runtime.RegisterTemplate(Name(Heal), BuildHealingStation);
}

}  // namespace hw
