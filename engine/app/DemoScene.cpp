/*
 * Registers a small scene that exercises rendering, animation, interface and input together. The
 * registered callback builds the world first (camera, light, floor, boxes and an animated gem),
 * then a canvas with a title, a button and a joystick. Results show up in the log: the button logs
 * from its listener, while a probe component polls a key and the stick every Update.
 */
#include "engine/app/DemoScene.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"

namespace hw {

namespace {
// Reports the demo's input in the log, where scripts and tests can see it.
class DemoProbe : public Component {
public:
    // A Ref rather than a plain pointer, and checked on each Update, so the probe does nothing
    // with the stick when none is set.
    Ref<Joystick> Stick;

protected:
    void Update() override {
        if (Input::GetKeyDown("E")) Log::Info("Demo: key E");
        if (Joystick* j = Stick.Get()) {
            Vec2 d = j->Direction();
            // Logs only when the direction differs from the last one reported, so a stick held
            // still does not fill the log, while letting go is reported once as a change. The
            // comparison uses the full values, so two lines in a row can show the same rounded
            // numbers.
            if (d != _lastStick) {
                char line[64];
                std::snprintf(line, sizeof line, "Demo: stick %.2f %.2f", d.x, d.y);
                Log::Info(line);
                _lastStick = d;
            }
        }
    }

private:
    Vec2 _lastStick;
};

GameObject* Solid(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh, Color color, Vec3 position) {
    GameObject* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(std::move(mesh));
    // Each call creates its own material, so a tint given to one object does not reach the others.
    r->SetMaterial(Material::Create(ShaderKind::Lit, color));
    return o;
}

void BuildWorld(Scene& scene) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 9, -9});
    // Comes after SetPosition, because the direction to the target depends on where the camera
    // stands.
    cam->transform().LookAt({0, 0, 0});
    cam->AddComponent<Camera>()->BackgroundColor = Color::Hex(0x1d2733);

    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform().SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>()->Intensity = 1.1f;

    Solid(scene, "Floor", Mesh::Plane({12, 12}), Color::Hex(0x8c9a7a), {0, 0, 0});
    const Vec3 boxes[] = {{-2.5f, 0.5f, 1}, {2, 0.75f, 2}, {0.5f, 0.4f, -2.5f}};
    const Color tints[] = {Color::Hex(0xc0643c), Color::Hex(0x4f7fb8), Color::Hex(0xd6b548)};
    for (int i = 0; i < 3; ++i) {
        // A box's centre height is half its size, so doubling it makes the box stand on the floor
        // at y 0: a centre at 0.75 gives a height of 1.5, spanning 0 to 1.5.
        float h = boxes[i].y * 2;
        Solid(scene, ("Box" + std::to_string(i + 1)).c_str(), Mesh::Box({1, h, 1}), tints[i], boxes[i]);
    }

    // A hovering gem that spins and bobs on a loop, its colour pulsing.
    GameObject* gem = Solid(scene, "Gem", Mesh::Sphere(0.35f), Color::Hex(0xb05ad6), {-1, 1.2f, -1});
    auto clip = std::make_shared<AnimationClip>("Hover", true);
    // In each track the key at 2 seconds matches the one at 0 (360 degrees looks the same as 0),
    // so the loop wraps without a visible jump. The position track writes the whole vector, which
    // is why x and z are repeated in every key, and it replaces the starting height of 1.2 with a
    // swing between 1.0 and 1.5.
    clip->EulerRotation("", {{0, {0, 0, 0}}, {1, {0, 180, 0}}, {2, {0, 360, 0}}})
        .Position("", {{0, {-1, 1.0f, -1}}, {1, {-1, 1.5f, -1}}, {2, {-1, 1.0f, -1}}})
        .MaterialColor("", {{0, Color::Hex(0xb05ad6)}, {1, Color::Hex(0xe0a0ff)}, {2, Color::Hex(0xb05ad6)}});
    auto controller = std::make_shared<AnimatorController>();
    // As the only state it is also the default, so the gem starts moving without a Play call or
    // transitions.
    controller->AddState("Hover", clip);
    gem->AddComponent<Animator>()->SetController(controller);
}

void BuildInterface(Scene& scene) {
    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();

    GameObject* panel = UI::CreateWidget("Panel", canvas);
    RectTransform::Of(*panel).SetAnchor({0.5f, 1}, {900, 150}, {0, -100});
    panel->AddComponent<UiImage>()->Color = Color(0.08f, 0.1f, 0.14f, 0.8f);
    Text* title = UI::CreateLabel("Title", panel, "Hatchworks \xe2\x80\x94 \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82!", 64);
    RectTransform::Of(title->gameObject()).Stretch(16);  // "Привет!" in from the panel's edges

    GameObject* button = UI::CreateWidget("DemoButton", canvas);
    RectTransform& buttonRect = RectTransform::Of(*button);
    buttonRect.SetAnchor({1, 0}, {320, 140}, {-60, 60});
    // The pivot matches the anchored corner, so the offset of -60, 60 is measured from the
    // button's own lower right corner and the whole button stays inside the canvas.
    buttonRect.Pivot = {1, 0};
    button->AddComponent<UiImage>()->Color = Color::Hex(0x3c8c5a);
    button->AddComponent<Button>()->AddListener([] { Log::Info("Demo: button"); });
    UI::CreateLabel("Label", button, "Press", 56);

    GameObject* area = UI::CreateWidget("Joystick", canvas);
    RectTransform& areaRect = RectTransform::Of(*area);
    areaRect.SetAnchor({0, 0}, {300, 300}, {80, 80});
    areaRect.Pivot = {0, 0};
    // The ring's image sits on the same object as the Joystick, while the knob is a child that
    // serves as its handle.
    auto* ring = area->AddComponent<UiImage>();
    ring->Sprite = SpriteShape::Circle;
    ring->Color = Color(1, 1, 1, 0.25f);
    GameObject* knob = UI::CreateWidget("Knob", area);
    RectTransform::Of(*knob).SizeDelta = {120, 120};
    auto* knobImage = knob->AddComponent<UiImage>();
    knobImage->Sprite = SpriteShape::Circle;
    // Keeps the knob from taking pointer hits itself, leaving them to the ring beneath it, whose
    // object carries the Joystick.
    knobImage->RaycastTarget = false;
    auto* stick = area->AddComponent<Joystick>();
    stick->Handle = &RectTransform::Of(*knob);

    // Created last because it needs the finished joystick; it has an object of its own since it
    // draws nothing.
    scene.CreateObject("DemoProbe")->AddComponent<DemoProbe>()->Stick = stick;
}
}  // namespace

// The world and the interface share nothing but the scene, so either builder can be changed
// without touching the other.
void RegisterDemoScene(Runtime& runtime) {
    runtime.RegisterScene("DemoScene", [](Scene& scene) {
        BuildWorld(scene);
        BuildInterface(scene);
    });
}

}  // namespace hw
