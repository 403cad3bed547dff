/*
 * Builds the fight controls of the HUD and the two animations they use. BuildCombatHud first
 * creates the object that holds the InterfaceController, then the four action buttons, the bomb
 * badge and the medical-kit icon, and last hands the finished widgets to the controller, which it
 * returns. The buttons and the icon start hidden. Both animator controllers are built on first use
 * and then shared, while each widget that uses one has an Animator of its own.
 */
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
#include "game/ui/HudStyle.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/InterfaceController.h"

namespace hw {

// "Idle" holds the button still; "ClickMe" breathes while the flag is set.
std::shared_ptr<const AnimatorController> ClickMePulse() {
    // Built once, at the first call; later calls return the same pointer, so a change to the clip
    // shows on every button that uses it.
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto pulse = std::make_shared<AnimationClip>("ClickMe", true);
        // The first and last keys are both full size, so the loop restarts without a jump: 1.15 at
        // 0.4 s, back to 1 at 0.8 s.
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
        // Overshoots to 1.2 at 0.25 s and settles at full size by 0.35 s, where the icon must end.
        grow->Scale("", {{0.0f, Vec3(0.1f, 0.1f, 1.0f)}, {0.25f, Vec3(1.2f, 1.2f, 1.0f)}, {0.35f, Vec3::One()}});
        auto controller = std::make_shared<AnimatorController>();
        // No transition joins these two states, so ScaleIn has to be started by name.
        controller->AddState("Shown", nullptr).AddState(InterfaceController::ScaleInState, grow);
        return controller;
    }();
    return s_controller;
}

GameObject* ActionButton(GameObject* canvas, const std::string& name, HudIcon icon, Vec2 anchor, Color color) {
    // Shown when the weapon is carried.
    GameObject* button = HudWidgets::RoundIconButton(canvas, name, icon, anchor, HudStyle::ActionButtonSize, color, true);
    auto* pulse = button->AddComponent<Animator>();
    // Unscaled time keeps the pulse moving while game time is slowed or stopped.
    pulse->UnscaledTime = true;
    pulse->SetController(ClickMePulse());
    return button;
}

}  // namespace

InterfaceController* BuildCombatHud(Scene& scene, GameObject* canvas) {
    auto* hud = scene.CreateObject("InterfaceController")->AddComponent<InterfaceController>();
    GameObject* melee = ActionButton(canvas, "MeleeButton", HudIcon::Sword, {0.9f, 0.2f}, HudStyle::MeleeColor);
    GameObject* shoot = ActionButton(canvas, "ShootButton", HudIcon::Pistol, {0.78f, 0.13f}, HudStyle::ShootColor);
    GameObject* bomb = ActionButton(canvas, "BombButton", HudIcon::Bomb, {0.9f, 0.42f}, HudStyle::BombColor);
    GameObject* jump = ActionButton(canvas, "JumpButton", HudIcon::Jump, {0.78f, 0.35f}, HudStyle::JumpColor);

    // The bomb count in a badge on the bomb button's shoulder.
    GameObject* badge = UI::CreateWidget("BombsBadge", bomb);
    // As a child of the bomb button, the badge is hidden and shown together with it.
    RectTransform::Of(*badge).SetAnchor({0.86f, 0.84f}, {76, 76});
    auto* badgeImage = badge->AddComponent<UiImage>();
    badgeImage->Sprite = SpriteShape::Circle;
    badgeImage->Color = HudStyle::CounterBack;
    // The badge overlaps the button, so it must not catch taps meant for it.
    badgeImage->RaycastTarget = false;
    Text* counter = UI::CreateLabel("BombsCounter", badge, "0", 42);
    counter->HorizontalAlign = HorizontalAlignment::Center;
    counter->VerticalAlign = VerticalAlignment::Middle;

    GameObject* medicalKit = HudWidgets::IconImage(canvas, "MedicalKitIcon", HudIcon::MedicalKit, {0.06f, 0.78f}, {100, 100});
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
