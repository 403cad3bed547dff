// The objects the hero uses: chests, shops, information terminals, teleports, map tables, the
// workbench and the healing station. Each carries its UsableObjectController on its root,
// with the Type it is registered under and its price; the root's collider is what the hero's
// look-ahead finds.

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/SoundEffectClips.h"
#include "game/content/UsableTemplates.h"
#include "game/content/WeaponTemplates.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelObjectType.h"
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

// ---- Looks ----
//
// As ART_DIRECTION.md marks them: what the hero can use shows a cool white-cyan lamp or
// screen; treasure shows gold; a price stands in gold digits beside a coin wherever something
// is for sale. Bodies are chunky, one dominant colour with at most two accents.

namespace Palette {
const Color Usable = Color::Hex(0x7DF9FF);
const Color Gold = Color::Hex(0xFFC83D);
const Color Slate = Color::Hex(0x3A4250);
const Color DarkSlate = Color::Hex(0x232A34);
const Color ChestWood = Color::Hex(0x9A5B2A);
const Color ChestLid = Color::Hex(0xB56E34);
const Color CounterTop = Color::Hex(0x5A6474);
const Color Wood = Color::Hex(0x8A6038);
const Color Paper = Color::Hex(0xE6D9B0);
const Color Steel = Color::Hex(0x8C96A3);
const Color White = Color::Hex(0xF1F3F6);
const Color Cross = Color::Hex(0xE0343F);
}  // namespace Palette

using ContentShapes::Glow;
using ContentShapes::Plain;

GameObject* Part(Scene& scene, GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh, const Vec3& at,
                 const std::shared_ptr<Material>& material, const Vec3& euler = Vec3::Zero(), const Vec3& scale = Vec3::One()) {
    GameObject* object = scene.CreateObject(name, &parent.transform());
    object->transform().SetLocalPosition(at);
    if (euler != Vec3::Zero()) object->transform().SetLocalEulerAngles(euler);
    if (scale != Vec3::One()) object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(material);
    return object;
}
GameObject* Block(Scene& scene, GameObject& parent, const std::string& name, const Vec3& size, const Vec3& at,
                  const std::shared_ptr<Material>& material) {
    return Part(scene, parent, name, Mesh::Box(size), at, material);
}

// A lamp strip that says "use me", across the front of what carries it.
void UsableLamp(Scene& scene, GameObject& root, float width, const Vec3& at) {
    Block(scene, root, "UseLamp", {width, 0.06f, 0.05f}, at, Glow("UsableLamp", Palette::Usable));
}

// A chest: a wooden box with a rounded lid, gold bands and corners, and a lock plate whose
// cyan gem says it can be opened. The lid is one object, "Top", that flies off.
void ChestLook(Scene& scene, GameObject& root, GameObject& lid) {
    auto gold = Plain("ChestGold", Palette::Gold);
    Block(scene, root, "Model", {0.8f, 0.46f, 0.58f}, {0, 0.23f, 0}, Plain("ChestWood", Palette::ChestWood));
    for (float x : {-0.26f, 0.26f}) Block(scene, root, "Band", {0.08f, 0.47f, 0.6f}, {x, 0.235f, 0}, gold);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.27f, 0.27f}) Block(scene, root, "Corner", {0.07f, 0.2f, 0.07f}, {x, 0.1f, z}, gold);
    // The lid's dome runs along x: a flattened cylinder over a thin rim.
    Block(scene, lid, "LidRim", {0.84f, 0.06f, 0.62f}, {0, -0.04f, 0}, Plain("ChestLid", Palette::ChestLid));
    // Turned onto its side, the cylinder's own x is the lid's height.
    Part(scene, lid, "Dome", Mesh::Cylinder(0.31f, 0.84f, 16), {0, 0, 0}, Plain("ChestLid", Palette::ChestLid), {0, 0, 90},
         {0.45f, 1.0f, 1.0f});
    for (float x : {-0.26f, 0.26f})
        Part(scene, lid, "LidBand", Mesh::Cylinder(0.32f, 0.08f, 16), {x, 0, 0}, gold, {0, 0, 90}, {0.46f, 1.0f, 1.0f});
    Block(scene, root, "Lock", {0.18f, 0.2f, 0.05f}, {0, 0.36f, -0.31f}, gold);
    Block(scene, root, "Gem", {0.08f, 0.08f, 0.04f}, {0, 0.36f, -0.345f}, Glow("UsableLamp", Palette::Usable));
}

// The glints that burst out of an opened chest: gold diamonds at different heights.
void ChestSparkleLook(Scene& scene, GameObject& sparkle) {
    auto glint = Glow("ChestSparkle", Palette::Gold);
    const Vec3 spots[] = {{0, 0.1f, 0}, {-0.25f, -0.1f, 0.1f}, {0.22f, 0.05f, -0.12f}, {0.08f, 0.3f, 0.15f}, {-0.12f, 0.25f, -0.18f}};
    float size = 0.16f;
    for (const Vec3& spot : spots) {
        Part(scene, sparkle, "Glint", Mesh::Cone(size, size * 1.6f, 4), spot, glint, {0, 45, 0});
        Part(scene, sparkle, "Glint", Mesh::Cone(size, size * 1.6f, 4), spot - Vec3{0, size * 1.6f, 0}, glint, {180, 45, 0});
        size *= 0.8f;
    }
}

// Gold digits of a seven-segment display and a coin, on a dark plate facing -z, centred at `at`.
void PriceTagLook(Scene& scene, GameObject& parent, int price, const Vec3& at) {
    constexpr float DigitWidth = 0.16f, DigitHeight = 0.26f, Bar = 0.05f, Gap = 0.06f, CoinSize = 0.2f;
    const std::string digits = std::to_string(price);
    const float width = static_cast<float>(digits.size()) * (DigitWidth + Gap) + CoinSize + 0.1f;
    GameObject* tag = scene.CreateObject("Price", &parent.transform());
    tag->transform().SetLocalPosition(at);
    Block(scene, *tag, "Plate", {width, DigitHeight + 0.14f, 0.05f}, {0, 0, 0}, Plain("PricePlate", Palette::DarkSlate));
    auto gold = Glow("PriceDigits", Palette::Gold);
    // Segments a to g: top, top right, bottom right, bottom, bottom left, top left, middle.
    static const unsigned char c_Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const float h = DigitHeight * 0.5f, w = DigitWidth * 0.5f, z = -0.04f;
    float x = -width * 0.5f + 0.05f + CoinSize + Gap;
    Part(scene, *tag, "Coin", Mesh::Cylinder(CoinSize * 0.5f, 0.04f, 16), {-width * 0.5f + 0.05f + CoinSize * 0.5f, 0, z}, gold,
         {90, 0, 0});
    for (char digit : digits) {
        const unsigned char on = c_Segments[digit - '0'];
        const float cx = x + w;
        const struct {
            Vec3 size, at;
        } segments[7] = {{{DigitWidth, Bar, 0.03f}, {cx, h, z}},          {{Bar, h, 0.03f}, {cx + w, h * 0.5f, z}},
                         {{Bar, h, 0.03f}, {cx + w, -h * 0.5f, z}},       {{DigitWidth, Bar, 0.03f}, {cx, -h, z}},
                         {{Bar, h, 0.03f}, {cx - w, -h * 0.5f, z}},       {{Bar, h, 0.03f}, {cx - w, h * 0.5f, z}},
                         {{DigitWidth, Bar, 0.03f}, {cx, 0, z}}};
        for (int i = 0; i < 7; ++i)
            if (on & (1 << i)) Block(scene, *tag, "Segment", segments[i].size, segments[i].at, gold);
        x += DigitWidth + Gap;
    }
}

// What a shop sells, standing on its counter: a first-aid box, a bomb, a heart, a fish, a target.
void GoodsLook(Scene& scene, GameObject& root, LevelObjectType type, Color accent, const Vec3& at) {
    GameObject* goods = scene.CreateObject("Goods", &root.transform());
    goods->transform().SetLocalPosition(at);
    switch (type) {
        case MedicineShop: {
            Block(scene, *goods, "Kit", {0.34f, 0.24f, 0.2f}, {0, 0.12f, 0}, Plain("MedicalKit", Palette::White));
            auto red = Plain("HealCross", Palette::Cross);
            Block(scene, *goods, "CrossA", {0.2f, 0.06f, 0.03f}, {0, 0.12f, -0.105f}, red);
            Block(scene, *goods, "CrossB", {0.06f, 0.2f, 0.03f}, {0, 0.12f, -0.105f}, red);
            break;
        }
        case BombShop:
            Part(scene, *goods, "Bomb", Mesh::Sphere(0.16f, 14, 10), {0, 0.16f, 0}, Plain("BombShell", Color::Hex(0x24262B)));
            Part(scene, *goods, "Fuse", Mesh::Cylinder(0.03f, 0.12f, 8), {0.06f, 0.34f, 0}, Plain("BombFuse", accent), {0, 0, -25});
            break;
        case HeartsShop: {
            auto heart = Plain("ShopHeart", accent);
            Part(scene, *goods, "Left", Mesh::Sphere(0.1f, 12, 8), {-0.07f, 0.25f, 0}, heart);
            Part(scene, *goods, "Right", Mesh::Sphere(0.1f, 12, 8), {0.07f, 0.25f, 0}, heart);
            Part(scene, *goods, "Point", Mesh::Cone(0.15f, 0.2f, 12), {0, 0.12f, 0}, heart, {180, 0, 0});
            break;
        }
        case FishFeedShop: {
            auto fish = Plain("ShopFish", accent);
            Part(scene, *goods, "Fish", Mesh::Sphere(0.14f, 12, 8), {0, 0.14f, 0}, fish, Vec3::Zero(), {1.4f, 0.8f, 0.6f});
            Part(scene, *goods, "Tail", Mesh::Cone(0.1f, 0.14f, 3), {0.26f, 0.14f, 0}, fish, {0, 0, 90});
            break;
        }
        default: {
            // The range: a round target.
            Part(scene, *goods, "Target", Mesh::Cylinder(0.18f, 0.04f, 16), {0, 0.2f, 0}, Plain("TargetWhite", Palette::White),
                 {90, 0, 0});
            Part(scene, *goods, "Ring", Mesh::Cylinder(0.12f, 0.05f, 16), {0, 0.2f, -0.005f}, Plain("ShopTargetRing", accent), {90, 0, 0});
            Part(scene, *goods, "Bull", Mesh::Cylinder(0.05f, 0.06f, 12), {0, 0.2f, -0.01f}, Plain("TargetWhite", Palette::White),
                 {90, 0, 0});
            break;
        }
    }
}

// A counter: dark sides, a lighter top, the cyan lamp along its front edge, its goods on top
// and, when it sells, the price on a sign above.
void ShopLook(Scene& scene, GameObject& root, LevelObjectType type, int price, Color accent) {
    Block(scene, root, "Model", {0.9f, 0.8f, 0.6f}, {0, 0.4f, 0}, Plain("ShopCounter", Palette::Slate));
    Block(scene, root, "CounterTop", {0.96f, 0.08f, 0.66f}, {0, 0.84f, 0}, Plain("ShopCounterTop", Palette::CounterTop));
    Block(scene, root, "Stripe", {0.9f, 0.12f, 0.02f}, {0, 0.6f, -0.31f}, Plain(Name(type) + "Stripe", accent));
    UsableLamp(scene, root, 0.9f, {0, 0.78f, -0.32f});
    GoodsLook(scene, root, type, accent, {0, 0.88f, 0.05f});
    if (price > 0) {
        for (float x : {-0.4f, 0.4f}) Block(scene, root, "Pole", {0.05f, 0.6f, 0.05f}, {x, 1.15f, 0.25f}, Plain("ShopPole", Palette::DarkSlate));
        PriceTagLook(scene, root, price, {0, 1.36f, 0.25f});
    }
}

// A pedestal with a big tilted screen and a cyan lamp. Information terminals show an "i" on
// their cyan screen; the colour terminals show the colour they give (the main one all three).
void TerminalLook(Scene& scene, GameObject& root, const std::string& name, const std::vector<Color>& screen, bool info) {
    Block(scene, root, "Model", {0.52f, 0.9f, 0.42f}, {0, 0.45f, 0}, Plain("Terminal", Palette::Slate));
    Block(scene, root, "Base", {0.62f, 0.1f, 0.52f}, {0, 0.05f, 0}, Plain("TerminalBase", Palette::DarkSlate));
    UsableLamp(scene, root, 0.52f, {0, 0.62f, -0.215f});
    GameObject* head = scene.CreateObject("Head", &root.transform());
    head->transform().SetLocalPosition({0, 1.0f, -0.05f});
    // Tilted back, so the screen looks up at the camera.
    head->transform().SetLocalEulerAngles({35, 0, 0});
    Block(scene, *head, "Bezel", {0.6f, 0.44f, 0.08f}, {0, 0, 0}, Plain("TerminalBezel", Palette::DarkSlate));
    const float bandWidth = 0.5f / static_cast<float>(screen.size());
    for (size_t i = 0; i < screen.size(); ++i) {
        const float x = -0.25f + bandWidth * (static_cast<float>(i) + 0.5f);
        Block(scene, *head, "Screen", {bandWidth, 0.34f, 0.02f}, {x, 0, -0.045f},
              Glow(name + "Screen" + std::to_string(i), screen[i]));
    }
    if (info) {
        auto ink = Plain("TerminalGlyph", Palette::DarkSlate);
        Block(scene, *head, "GlyphDot", {0.06f, 0.06f, 0.02f}, {0, 0.1f, -0.06f}, ink);
        Block(scene, *head, "GlyphBar", {0.06f, 0.16f, 0.02f}, {0, -0.04f, -0.06f}, ink);
    }
}

// A round pad with a glowing ring and a beam of light: step on and choose where to go.
void TeleportLook(Scene& scene, GameObject& root) {
    ContentShapes::Cylinder(scene, &root.transform(), "Model", 0.45f, 0.15f, {0, 0.075f, 0},
                            Plain("TeleportPad", {0.30f, 0.32f, 0.40f, 1}), false);
    ContentShapes::Cylinder(scene, &root.transform(), "Ring", 0.35f, 0.04f, {0, 0.17f, 0},
                            Glow("TeleportRing", {0.35f, 0.85f, 1.0f, 1}), false);
    ContentShapes::Cylinder(scene, &root.transform(), "Beam", 0.08f, 1.2f, {0, 0.8f, 0},
                            Glow("TeleportBeam", {0.6f, 0.95f, 1.0f, 1}), false);
}

// A wooden table on four legs with the facility's map on it and a cyan pin where the hero is.
void MapTableLook(Scene& scene, GameObject& root) {
    auto wood = Plain("MapTableWood", Palette::Wood);
    Block(scene, root, "Model", {0.92f, 0.1f, 0.72f}, {0, 0.68f, 0}, wood);
    for (float x : {-0.38f, 0.38f})
        for (float z : {-0.28f, 0.28f}) Block(scene, root, "Leg", {0.1f, 0.63f, 0.1f}, {x, 0.315f, z}, wood);
    Block(scene, root, "Map", {0.8f, 0.02f, 0.6f}, {0, 0.74f, 0}, Plain("MapTableSheet", Palette::Paper));
    auto lines = Plain("MapTableLines", Color::Hex(0x8A7A55));
    for (float z : {-0.15f, 0.05f, 0.2f}) Block(scene, root, "Line", {0.6f, 0.022f, 0.03f}, {0, 0.745f, z}, lines);
    Block(scene, root, "LineAcross", {0.03f, 0.022f, 0.5f}, {-0.1f, 0.745f, 0}, lines);
    Part(scene, root, "Pin", Mesh::Cone(0.06f, 0.18f, 10), {0.15f, 0.84f, 0.05f}, Glow("UsableLamp", Palette::Usable), {180, 0, 0});
}

// A bench on legs with a vice, a hammer and a glowing work lamp: crafting.
void WorkbenchLook(Scene& scene, GameObject& root) {
    auto wood = Plain("WorkbenchTop", Palette::Wood);
    auto steel = Plain("WorkbenchSteel", Palette::Steel);
    Block(scene, root, "Model", {0.96f, 0.12f, 0.6f}, {0, 0.72f, 0}, wood);
    for (float x : {-0.4f, 0.4f}) Block(scene, root, "Leg", {0.12f, 0.66f, 0.5f}, {x, 0.33f, 0}, Plain("WorkbenchLeg", Palette::Slate));
    Block(scene, root, "Shelf", {0.8f, 0.06f, 0.45f}, {0, 0.25f, 0}, wood);
    Block(scene, root, "Vice", {0.2f, 0.18f, 0.2f}, {0.3f, 0.87f, 0}, steel);
    Block(scene, root, "HammerHandle", {0.34f, 0.05f, 0.06f}, {-0.1f, 0.81f, -0.1f}, wood);
    Block(scene, root, "HammerHead", {0.08f, 0.08f, 0.16f}, {-0.27f, 0.82f, -0.1f}, steel);
    Block(scene, root, "LampPost", {0.05f, 0.45f, 0.05f}, {-0.4f, 1.0f, 0.22f}, steel);
    Part(scene, root, "Lamp", Mesh::Cone(0.12f, 0.12f, 12), {-0.32f, 1.2f, 0.18f}, Glow("UsableLamp", Palette::Usable), {180, 0, 20});
}

// A white cabinet with a red cross and the cyan lamp: heals the hero fully.
void HealLook(Scene& scene, GameObject& root) {
    Block(scene, root, "Model", {0.7f, 1.2f, 0.4f}, {0, 0.6f, 0}, Plain("HealCabinet", Palette::White));
    auto red = Plain("HealCross", Palette::Cross);
    Block(scene, root, "CrossA", {0.4f, 0.12f, 0.04f}, {0, 0.78f, -0.2f}, red);
    Block(scene, root, "CrossB", {0.12f, 0.4f, 0.04f}, {0, 0.78f, -0.2f}, red);
    UsableLamp(scene, root, 0.6f, {0, 1.12f, -0.21f});
}

// ---- Templates ----

GameObject* BuildTerminal(Scene& scene, LevelObjectType type, std::vector<Color> screen, bool info) {
    const std::string name = Name(type);
    GameObject* root = scene.CreateObject(name);
    TerminalLook(scene, *root, name, screen, info);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
    SolidRoot(*root, {0.52f, 1.1f, 0.42f});
    Usable(*root, type, 0);
    return root;
}

GameObject* BuildTeleport(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Teleport));
    TeleportLook(scene, *root);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
    SolidRoot(*root, {0.8f, 1.0f, 0.8f});
    Usable(*root, Teleport, 0);
    return root;
}

GameObject* BuildMapTable(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(MapTable));
    MapTableLook(scene, *root);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
    SolidRoot(*root, {0.92f, 0.8f, 0.72f});
    Usable(*root, MapTable, 0);
    return root;
}

GameObject* BuildWorkbench(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Workbench));
    WorkbenchLook(scene, *root);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
    SolidRoot(*root, {0.96f, 0.9f, 0.6f});
    Usable(*root, Workbench, 0);
    return root;
}

GameObject* BuildHealingStation(Scene& scene) {
    GameObject* root = scene.CreateObject(Name(Heal));
    HealLook(scene, *root);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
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
    const Vec3 lidSize{0.84f, 0.16f, 0.62f};
    GameObject* top = scene.CreateObject("Top", &root->transform());
    top->transform().SetLocalPosition({0, 0.56f, 0});
    ChestLook(scene, *root, *top);
    ContentShapes::MergeLook(*top);
    ContentShapes::MergeLook(*root, {top});
    // The body's solid box, on a child so that the root keeps only its trigger.
    GameObject* body = scene.CreateObject("Solid", &root->transform());
    auto* solid = body->AddComponent<BoxCollider>();
    solid->SetSize({0.8f, 0.5f, 0.58f});
    solid->SetCenter({0, 0.25f, 0});
    GameObject* particle = scene.CreateObject("Particle", &root->transform());
    particle->transform().SetLocalPosition({0, 0.95f, 0});
    ChestSparkleLook(scene, *particle);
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

// A counter with its goods, a coloured stripe and, for a price, the price sign: the shops,
// the fish-feed stand and the range's terminal.
GameObject* BuildShop(Scene& scene, LevelObjectType type, int price, Color sign) {
    const std::string name = Name(type);
    GameObject* root = scene.CreateObject(name);
    ShopLook(scene, *root, type, price, sign);
    ContentShapes::MergeLook(*root);
    ContentShapes::MarkLookStatic(*root);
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

    auto terminal = [&](LevelObjectType type, std::vector<Color> screen, bool info) {
        runtime.RegisterTemplate(Name(type), [=](Scene& s) { return BuildTerminal(s, type, screen, info); });
    };
    for (LevelObjectType type : {InfoTerminal1, InfoTerminal2, InfoTerminal3, InfoTerminal4, InfoTerminal5, InfoTerminal6,
                                 InfoTerminalHintGoBack, InfoTerminalRateUs})
        terminal(type, {Palette::Usable}, true);
    // Each colour terminal shows the colour it gives the weapons.
    terminal(InfoTerminalWeaponColorChangerMain, {WeaponColorOf(0), WeaponColorOf(1), WeaponColorOf(2)}, false);
    terminal(InfoTerminalWeaponColorChanger1, {WeaponColorOf(1)}, false);
    terminal(InfoTerminalWeaponColorChanger2, {WeaponColorOf(0)}, false);
    terminal(InfoTerminalWeaponColorChanger3, {WeaponColorOf(2)}, false);

    runtime.RegisterTemplate(Name(Teleport), BuildTeleport);
    runtime.RegisterTemplate(Name(MapTable), BuildMapTable);
    runtime.RegisterTemplate(Name(Workbench), BuildWorkbench);
    runtime.RegisterTemplate(Name(Heal), BuildHealingStation);
}

}  // namespace hw
