#include "game/ui/CombatHud.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/Localizer.h"
#include "game/ui/InterfaceController.h"

namespace hw {

// "Idle" holds the button still; "ClickMe" breathes while the flag is set.
std::shared_ptr<const AnimatorController> ClickMePulse() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto pulse = std::make_shared<AnimationClip>("ClickMe", true);
        pulse->Scale("", {{0.0f, Vec3::One()}, {0.4f, Vec3(1.15f, 1.15f, 1.0f)}, {0.8f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", nullptr).AddState("ClickMe", pulse);
        controller->AddTransition({"Idle", "ClickMe", {{InterfaceController::ClickMeFlag, ConditionMode::If}}});
        controller->AddTransition({"ClickMe", "Idle", {{InterfaceController::ClickMeFlag, ConditionMode::IfNot}}});
        return controller;
    }();
    return s_controller;
}

namespace {

// "ScaleIn" grows the icon from nothing when it is gained.
std::shared_ptr<const AnimatorController> ScaleInController() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto grow = std::make_shared<AnimationClip>("ScaleIn");
        grow->Scale("", {{0.0f, Vec3(0.1f, 0.1f, 1.0f)}, {0.25f, Vec3(1.2f, 1.2f, 1.0f)}, {0.35f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Shown", nullptr).AddState(InterfaceController::ScaleInState, grow);
        return controller;
    }();
    return s_controller;
}

GameObject* ActionButton(GameObject* canvas, const std::string& name, const std::string& label, Vec2 anchor,
                         Color color) {
    GameObject* button = UI::CreateWidget(name, canvas);
    RectTransform::Of(*button).SetAnchor(anchor, {190, 190});
    auto* image = button->AddComponent<UiImage>();
    image->Sprite = SpriteShape::Circle;
    image->Color = color;
    button->AddComponent<Button>();
    auto* pulse = button->AddComponent<Animator>();
    pulse->UnscaledTime = true;
    pulse->SetController(ClickMePulse());
    Text* text = UI::CreateLabel(name + "Label", button, label, 40);
    text->HorizontalAlign = HorizontalAlignment::Center;
    text->VerticalAlign = VerticalAlignment::Middle;
    button->SetActive(false);
    return button;
}

}  // namespace

InterfaceController* BuildCombatHud(Scene& scene, GameObject* canvas) {
    auto* hud = scene.CreateObject("InterfaceController")->AddComponent<InterfaceController>();
    GameObject* melee = ActionButton(canvas, "MeleeButton", Localizer::Get("Sword"), {0.9f, 0.2f}, Color(0.85f, 0.35f, 0.3f, 0.85f));
    GameObject* shoot = ActionButton(canvas, "ShootButton", Localizer::Get("Shoot"), {0.78f, 0.13f}, Color(0.3f, 0.6f, 0.9f, 0.85f));
    GameObject* bomb = ActionButton(canvas, "BombButton", Localizer::Get("Bomb"), {0.9f, 0.42f}, Color(0.35f, 0.35f, 0.4f, 0.85f));
    GameObject* jump = ActionButton(canvas, "JumpButton", Localizer::Get("Jump"), {0.78f, 0.35f}, Color(0.4f, 0.8f, 0.45f, 0.85f));

    Text* counter = UI::CreateLabel("BombsCounter", bomb, "0", 36);
    RectTransform::Of(counter->gameObject()).SetAnchor({0.85f, 0.85f}, {80, 50});

    GameObject* medicalKit = UI::CreateWidget("MedicalKitIcon", canvas);
    RectTransform::Of(*medicalKit).SetAnchor({0.06f, 0.9f}, {100, 100});
    auto* kitImage = medicalKit->AddComponent<UiImage>();
    kitImage->Sprite = SpriteShape::Circle;
    kitImage->Color = Color(0.95f, 0.95f, 0.95f, 0.9f);
    kitImage->RaycastTarget = false;
    auto* grow = medicalKit->AddComponent<Animator>();
    grow->UnscaledTime = true;
    grow->SetController(ScaleInController());
    medicalKit->SetActive(false);

    hud->SetMeleeButton(melee);
    hud->SetShootButton(shoot);
    hud->SetBombButton(bomb);
    hud->SetJumpButton(jump);
    hud->SetBombsCounter(counter);
    hud->SetMedicalKitIcon(medicalKit);
    return hud;
}

}  // namespace hw
