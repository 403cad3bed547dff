// "ComixScene": the opening and the ending comic, drawn by the game from its own shapes. Each
// page is a small stage in front of one fixed camera (only the page being read is active),
// with the caption on a band across the bottom of the screen.
//
//   1  the facility sleeps under the hills at night
//   2  inside, the computer wakes with a red screen and every door locks
//   3  the hero stands before the open entrance
//   4  the facility's machines stand guard in a corridor
//   5  the map: room by room, the way down to the computer
//   6  the hero throws the last switch at the computer
//   7  the computer's screen goes dark
//   8  sunrise: the doors stand open and the hero walks out

#include "game/scenes/ComixScene.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/content/ContentShapes.h"
#include "game/presentation/ComixController.h"
#include "game/scenes/MenuStyle.h"
#include "game/scenes/RunObjects.h"

namespace hw {

namespace {

// A page's own sky and light: set when the page shows.
class ComixPageLook : public Component {
public:
    Color Sky;
    Color Ambient;
    Ref<Camera> View;

protected:
    void OnEnable() override {
        if (Camera* camera = View.Get()) camera->BackgroundColor = Sky;
        Runtime::Current().Service<Renderer>().Settings().AmbientColor = Ambient;
    }
};

// The small texts around the page: which page of how many, and the tap hint once a tap turns it.
class ComixHints : public Component {
public:
    Ref<ComixController> Comix;
    Ref<Text> PageNumber;
    Ref<GameObject> TapHint;

protected:
    void Update() override {
        ComixController* comix = Comix.Get();
        if (!comix) return;
        if (Text* number = PageNumber.Get()) {
            const int page = std::min(comix->CurrentPage(), comix->PagesCount());
            number->SetText(std::to_string(page) + " / " + std::to_string(comix->PagesCount()));
        }
        if (GameObject* hint = TapHint.Get())
            hint->SetActive(comix->PageDelay() >= ComixController::c_PageDelay && comix->CurrentPage() <= comix->PagesCount());
    }
};

// ---------------------------------------------------------------------------------------
// Shapes

std::shared_ptr<Material> Lit(const char* name, Color color) { return ContentShapes::Plain(std::string("Comix") + name, color); }
std::shared_ptr<Material> Glowing(const char* name, Color color) {
    return ContentShapes::Glow(std::string("Comix") + name, color);
}

GameObject* Shape(GameObject* parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vec3 position, Vec3 euler = {}, Vec3 scale = Vec3::One()) {
    GameObject* object = parent->GetScene().CreateObject(name, &parent->transform());
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles(euler);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(std::move(material));
    return object;
}

GameObject* Group(GameObject* parent, const char* name, Vec3 position, float yaw = 0) {
    GameObject* object = parent->GetScene().CreateObject(name, &parent->transform());
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalEulerAngles({0, yaw, 0});
    return object;
}

// The hero as the rooms show him: an orange capsule with a dark visor on his front (+z).
GameObject* Hero(GameObject* parent, Vec3 position, float yaw) {
    GameObject* hero = Group(parent, "Hero", position, yaw);
    Shape(hero, "Model", Mesh::Capsule(0.3f, 1.6f), ContentShapes::Plain("Hero", {0.95f, 0.62f, 0.20f, 1}), {0, 0.8f, 0});
    Shape(hero, "Visor", Mesh::Box({0.35f, 0.12f, 0.12f}), ContentShapes::Plain("HeroVisor", {0.15f, 0.20f, 0.30f, 1}),
          {0, 1.25f, 0.3f});
    Shape(hero, "Pack", Mesh::Box({0.34f, 0.45f, 0.16f}), Lit("HeroPack", {0.35f, 0.38f, 0.42f, 1}), {0, 0.95f, -0.3f});
    return hero;
}

// A guard machine: grey, a glowing red eye towards its front (+z).
GameObject* Robot(GameObject* parent, Vec3 position, float yaw, float size = 1.0f) {
    GameObject* robot = Group(parent, "Robot", position, yaw);
    robot->transform().SetLocalScale({size, size, size});
    Shape(robot, "Body", Mesh::Capsule(0.42f, 1.5f), Lit("Robot", {0.46f, 0.49f, 0.54f, 1}), {0, 0.75f, 0});
    Shape(robot, "Eye", Mesh::Box({0.5f, 0.12f, 0.1f}), Glowing("RobotEye", {1.0f, 0.18f, 0.12f, 1}), {0, 1.1f, 0.4f});
    Shape(robot, "ArmLeft", Mesh::Box({0.14f, 0.7f, 0.14f}), Lit("Robot", {0.46f, 0.49f, 0.54f, 1}), {-0.5f, 0.7f, 0},
          {0, 0, 12});
    Shape(robot, "ArmRight", Mesh::Box({0.14f, 0.7f, 0.14f}), Lit("Robot", {0.46f, 0.49f, 0.54f, 1}), {0.5f, 0.7f, 0},
          {0, 0, -12});
    return robot;
}

// The facility's computer, its screen towards the camera (-z).
GameObject* Computer(GameObject* parent, Vec3 position, Color screen, bool lit) {
    GameObject* computer = Group(parent, "Computer", position);
    auto casing = Lit("Console", {0.30f, 0.32f, 0.36f, 1});
    Shape(computer, "Cabinet", Mesh::Box({3.2f, 2.4f, 0.9f}), casing, {0, 1.2f, 0});
    Shape(computer, "Desk", Mesh::Box({3.4f, 0.25f, 1.0f}), casing, {0, 0.9f, -0.8f});
    Shape(computer, "Screen", Mesh::Box({2.4f, 1.2f, 0.05f}),
          lit ? Glowing("ScreenOn", screen) : Lit("ScreenOff", screen), {0, 1.65f, -0.48f});
    for (int i = 0; i < 5; ++i)
        Shape(computer, "Key", Mesh::Box({0.35f, 0.06f, 0.3f}), lit ? Glowing("Key", {0.9f, 0.75f, 0.3f, 1}) : casing,
              {-1.2f + 0.6f * static_cast<float>(i), 1.05f, -0.9f});
    return computer;
}

// A door in a wall, with the lamp above it in its colour.
GameObject* Door(GameObject* parent, Vec3 position, Color lamp, bool open) {
    GameObject* door = Group(parent, "Door", position);
    auto frame = Lit("DoorFrame", {0.24f, 0.26f, 0.30f, 1});
    Shape(door, "FrameLeft", Mesh::Box({0.25f, 2.6f, 0.4f}), frame, {-0.95f, 1.3f, 0});
    Shape(door, "FrameRight", Mesh::Box({0.25f, 2.6f, 0.4f}), frame, {0.95f, 1.3f, 0});
    Shape(door, "FrameTop", Mesh::Box({2.15f, 0.3f, 0.4f}), frame, {0, 2.75f, 0});
    if (open) Shape(door, "Opening", Mesh::Box({1.65f, 2.45f, 0.1f}), Glowing("Doorway", {1.0f, 0.86f, 0.55f, 1}), {0, 1.25f, -0.12f});
    else Shape(door, "Leaf", Mesh::Box({1.65f, 2.45f, 0.2f}), Lit("DoorLeaf", {0.42f, 0.44f, 0.48f, 1}), {0, 1.25f, 0});
    Shape(door, "Lamp", Mesh::Sphere(0.14f), Glowing(open ? "LampOpen" : "LampShut", lamp), {0, 3.15f, -0.2f});
    return door;
}

// Hills with the facility's gate set into the middle one.
void Hills(GameObject* page, Color grass, Color hill, bool gateOpen) {
    Shape(page, "Ground", Mesh::Plane({60, 40}), Lit("Grass", grass), {0, 0, 6});
    Shape(page, "HillLeft", Mesh::Sphere(1), Lit("Hill", hill), {-7.5f, -1.5f, 9}, {}, {9, 6, 6});
    Shape(page, "HillRight", Mesh::Sphere(1), Lit("Hill", hill), {8, -1.8f, 10}, {}, {10, 6.5f, 6});
    Shape(page, "HillMiddle", Mesh::Sphere(1), Lit("Hill", hill), {0, -2.2f, 7}, {}, {8, 7, 5});
    auto concrete = Lit("Concrete", {0.55f, 0.56f, 0.58f, 1});
    Shape(page, "Bunker", Mesh::Box({4.4f, 3.6f, 1.2f}), concrete, {0, 1.6f, 3.2f});
    Shape(page, "Lintel", Mesh::Box({5.0f, 0.5f, 1.5f}), concrete, {0, 3.4f, 3.0f});
    Door(page, {0, 0, 2.55f}, gateOpen ? Color(0.3f, 1.0f, 0.4f, 1) : Color(1.0f, 0.85f, 0.3f, 1), gateOpen);
}

void Stars(GameObject* page, Color color) {
    auto star = Glowing("Star", color);
    for (int i = 0; i < 28; ++i) {
        // A fixed scatter, the same on every run.
        const float x = std::fmod(static_cast<float>(i) * 7.31f, 26.0f) - 13.0f;
        const float y = 4.5f + std::fmod(static_cast<float>(i) * 3.77f, 5.5f);
        Shape(page, "Star", Mesh::Sphere(0.05f + 0.03f * static_cast<float>(i % 3), 8, 6), star, {x, y, 16});
    }
}

void Room(GameObject* page, Color floor, Color wall) {
    Shape(page, "Floor", Mesh::Plane({30, 20}), Lit("Floor", floor), {0, 0, 4});
    Shape(page, "BackWall", Mesh::Box({30, 8, 0.5f}), Lit("Wall", wall), {0, 4, 4.5f});
}

void Sun(GameObject* page, Vec3 euler, Color color, float intensity) {
    GameObject* sun = Group(page, "Light", {});
    sun->transform().SetLocalEulerAngles(euler);
    auto* light = sun->AddComponent<Light>();
    light->Color = color;
    light->Intensity = intensity;
}

GameObject* Page(Scene& scene, ComixController& comix, Camera& camera, int number, Color sky, Color ambient) {
    GameObject* page = scene.CreateObject("ComixPage" + std::to_string(number));
    auto* look = page->AddComponent<ComixPageLook>();
    look->Sky = sky;
    look->Ambient = ambient;
    look->View.Reset(&camera);
    comix.AddPage(page);
    return page;
}

// ---------------------------------------------------------------------------------------
// The pages

void BuildPages(Scene& scene, ComixController& comix, Camera& camera) {
    const Color night = Color::Hex(0x0b1222);
    const Color nightAmbient{0.22f, 0.26f, 0.40f, 1};

    // 1: the facility sleeps under the hills.
    GameObject* p1 = Page(scene, comix, camera, 1, night, nightAmbient);
    Sun(p1, {35, -40, 0}, {0.55f, 0.65f, 1.0f, 1}, 0.7f);
    Hills(p1, {0.12f, 0.22f, 0.16f, 1}, {0.10f, 0.18f, 0.14f, 1}, false);
    Stars(p1, {1, 1, 0.9f, 1});
    Shape(p1, "Moon", Mesh::Sphere(0.9f), Glowing("Moon", {0.95f, 0.95f, 0.85f, 1}), {-8, 8.5f, 16});

    // 2: the computer wakes and locks every door.
    GameObject* p2 = Page(scene, comix, camera, 2, Color::Hex(0x1a0707), {0.55f, 0.18f, 0.16f, 1});
    Sun(p2, {50, 20, 0}, {1.0f, 0.35f, 0.3f, 1}, 0.6f);
    Room(p2, {0.28f, 0.26f, 0.27f, 1}, {0.22f, 0.2f, 0.22f, 1});
    Computer(p2, {0, 0, 3}, {1.0f, 0.12f, 0.1f, 1}, true);
    Door(p2, {-4.6f, 0, 4.2f}, {1.0f, 0.15f, 0.1f, 1}, false);
    Door(p2, {4.6f, 0, 4.2f}, {1.0f, 0.15f, 0.1f, 1}, false);

    // 3: the hero before the open gate.
    GameObject* p3 = Page(scene, comix, camera, 3, night, nightAmbient);
    Sun(p3, {35, -40, 0}, {0.55f, 0.65f, 1.0f, 1}, 0.8f);
    Hills(p3, {0.12f, 0.22f, 0.16f, 1}, {0.10f, 0.18f, 0.14f, 1}, true);
    Stars(p3, {1, 1, 0.9f, 1});
    Hero(p3, {0.3f, 0, -1.6f}, 0);  // his back to us, facing the gate

    // 4: the machines stand guard.
    GameObject* p4 = Page(scene, comix, camera, 4, Color::Hex(0x0d1016), {0.30f, 0.32f, 0.38f, 1});
    Sun(p4, {55, 30, 0}, {0.8f, 0.85f, 1.0f, 1}, 0.8f);
    Room(p4, {0.30f, 0.31f, 0.33f, 1}, {0.2f, 0.21f, 0.24f, 1});
    Shape(p4, "WallLeft", Mesh::Box({0.5f, 6, 14}), Lit("Wall", {0.2f, 0.21f, 0.24f, 1}), {-5.5f, 3, 1});
    Shape(p4, "WallRight", Mesh::Box({0.5f, 6, 14}), Lit("Wall", {0.2f, 0.21f, 0.24f, 1}), {5.5f, 3, 1});
    Robot(p4, {-2.4f, 0, 2.2f}, 200);
    Robot(p4, {0.2f, 0, 3.0f}, 180, 1.25f);
    Robot(p4, {2.7f, 0, 2.0f}, 160);
    Hero(p4, {-1.2f, 0, -2.2f}, 10);

    // 5: the map, room by room down to the computer.
    GameObject* p5 = Page(scene, comix, camera, 5, Color::Hex(0x0e1420), {0.35f, 0.38f, 0.45f, 1});
    Sun(p5, {20, 10, 0}, {1, 1, 1, 1}, 0.9f);
    GameObject* board = Group(p5, "MapBoard", {0, 2.0f, 2.0f});
    Shape(board, "Board", Mesh::Box({8.4f, 4.6f, 0.2f}), Lit("MapBoard", {0.08f, 0.14f, 0.24f, 1}), {0, 0, 0.1f});
    const char* map[] = {"##.##.", "###.#.", ".#####", "#..##X"};
    const int path[][2] = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {5, 3}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            const char cell = map[row][column];
            if (cell == '.') continue;
            bool onPath = false;
            for (const auto& step : path) onPath = onPath || (step[0] == column && step[1] == row);
            auto material = cell == 'X' ? Glowing("MapGoal", {1.0f, 0.2f, 0.15f, 1})
                            : onPath    ? Glowing("MapPath", {1.0f, 0.8f, 0.3f, 1})
                                        : Lit("MapRoom", {0.35f, 0.55f, 0.75f, 1});
            Shape(board, "MapRoom", Mesh::Box({1.1f, 0.85f, 0.12f}), material,
                  {-3.25f + 1.3f * static_cast<float>(column), 1.6f - 1.05f * static_cast<float>(row), -0.05f});
        }
    Hero(p5, {-3.2f, 0, -1.4f}, 20);

    // 6: the last switch.
    GameObject* p6 = Page(scene, comix, camera, 6, Color::Hex(0x1a0707), {0.55f, 0.2f, 0.18f, 1});
    Sun(p6, {50, 20, 0}, {1.0f, 0.4f, 0.32f, 1}, 0.7f);
    Room(p6, {0.28f, 0.26f, 0.27f, 1}, {0.22f, 0.2f, 0.22f, 1});
    GameObject* computer6 = Computer(p6, {0.6f, 0, 3}, {1.0f, 0.12f, 0.1f, 1}, true);
    Shape(computer6, "Lever", Mesh::Cylinder(0.07f, 0.9f), Lit("Lever", {0.8f, 0.8f, 0.82f, 1}), {-2.1f, 1.3f, -0.9f},
          {-50, 0, 0});
    Shape(computer6, "LeverKnob", Mesh::Sphere(0.14f), Glowing("LeverKnob", {1.0f, 0.85f, 0.2f, 1}), {-2.1f, 1.05f, -1.2f});
    for (int i = 0; i < 6; ++i)
        Shape(p6, "Spark", Mesh::Sphere(0.06f, 8, 6), Glowing("Spark", {1.0f, 0.95f, 0.5f, 1}),
              {-1.6f + 0.22f * static_cast<float>(i % 3), 1.7f + 0.25f * static_cast<float>(i / 3), 1.7f});
    Hero(p6, {-1.7f, 0, 1.3f}, 150);

    // 7: the screen goes dark.
    GameObject* p7 = Page(scene, comix, camera, 7, Color::Hex(0x05070b), {0.16f, 0.19f, 0.26f, 1});
    Sun(p7, {50, 20, 0}, {0.5f, 0.6f, 0.9f, 1}, 0.45f);
    Room(p7, {0.22f, 0.23f, 0.26f, 1}, {0.16f, 0.17f, 0.2f, 1});
    Computer(p7, {0, 0, 3}, {0.03f, 0.03f, 0.04f, 1}, false);
    Door(p7, {-4.6f, 0, 4.2f}, {0.2f, 1.0f, 0.35f, 1}, true);
    Door(p7, {4.6f, 0, 4.2f}, {0.2f, 1.0f, 0.35f, 1}, true);
    Hero(p7, {-1.0f, 0, 0.8f}, 175);

    // 8: sunrise, the gate open, the hero walking out.
    GameObject* p8 = Page(scene, comix, camera, 8, Color::Hex(0xf29e6b), {0.75f, 0.62f, 0.55f, 1});
    Sun(p8, {18, -20, 0}, {1.0f, 0.85f, 0.65f, 1}, 1.1f);
    Hills(p8, {0.38f, 0.55f, 0.30f, 1}, {0.30f, 0.47f, 0.27f, 1}, true);
    Shape(p8, "Sun", Mesh::Sphere(1.4f), Glowing("Sun", {1.0f, 0.93f, 0.6f, 1}), {5.5f, 6.2f, 17});
    Hero(p8, {-0.6f, 0, -2.4f}, 190);  // facing us
}

// The caption band; its "SlowFadeIn" brings the band and the text up over 1.2 s.
GameObject* BuildCaption(GameObject* canvas, Text*& caption) {
    GameObject* band = UI::CreateWidget("TextAnimator", canvas);
    RectTransform::Of(*band).SetAnchor({0.5f, 0.11f}, {1800, 190});
    auto* image = band->AddComponent<UiImage>();
    image->Color = MenuStyle::PanelColor;
    image->RaycastTarget = false;
    caption = MenuStyle::Label(band, "PageText", "", {0.5f, 0.5f}, {1700, 170}, 56);

    const Color panel = MenuStyle::PanelColor;
    const Color text = MenuStyle::TextColor;
    auto fade = std::make_shared<AnimationClip>("SlowFadeIn");
    fade->MaterialColor("", {{0, Color(panel.r, panel.g, panel.b, 0)}, {0.8f, panel}})
        .MaterialColor("PageText", {{0, Color(text.r, text.g, text.b, 0)}, {1.2f, text}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("SlowFadeIn", fade);
    band->AddComponent<Animator>()->SetController(controller);
    return band;
}

void BuildComixScene(Scene& scene) {
    EnsureRunObjects();
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 3.2f, -9.5f});
    cameraObject->transform().LookAt({0, 1.6f, 1.5f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 50;

    GameObject* comixObject = scene.CreateObject("ComixController");
    auto* comix = comixObject->AddComponent<ComixController>();
    BuildPages(scene, *comix, *camera);

    GameObject* canvas = MenuStyle::Canvas("Canvas");
    Text* caption = nullptr;
    comix->SetTextAnimator(BuildCaption(canvas, caption));
    comix->SetPageText(caption);

    auto* hints = comixObject->AddComponent<ComixHints>();
    hints->Comix.Reset(comix);
    hints->PageNumber.Reset(MenuStyle::Label(canvas, "PageNumber", "", {0.93f, 0.93f}, {240, 70}, 44, MenuStyle::MutedTextColor));
    // Held to the right margin and ending there, however long the language makes it.
    Text* tap = MenuStyle::Label(canvas, "TapToContinue", "TapToContinue", {1.0f, 0.24f}, {900, 60}, 40,
                                 MenuStyle::MutedTextColor);
    RectTransform& tapRect = RectTransform::Of(tap->gameObject());
    tapRect.Pivot = {1.0f, 0.5f};
    tapRect.AnchoredPosition = {-80, 0};
    tap->HorizontalAlign = HorizontalAlignment::Right;
    hints->TapHint.Reset(&tap->gameObject());
    tap->gameObject().SetActive(false);
}

}  // namespace

void RegisterComixScene(Runtime& runtime) { runtime.RegisterScene("ComixScene", BuildComixScene); }

}  // namespace hw
