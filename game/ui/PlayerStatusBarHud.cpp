#include "game/ui/PlayerStatusBarHud.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/ui/display/PlayerStatusBar.h"

namespace hw {

namespace {
constexpr float c_FlashTime = 0.4f;

// "Idle" leaves the flash alone; "FadeOut" swells it a little, then lets it collapse towards
// the bar's middle line and hides it, so the next loss starts from a hidden flash again.
std::shared_ptr<const AnimatorController> FlashController() {
    static std::shared_ptr<const AnimatorController> s_controller = [] {
        auto fade = std::make_shared<AnimationClip>(PlayerStatusBar::FadeOutState);
        fade->Scale("", {{0.0f, Vec3(1.0f, 1.0f, 1.0f)},
                         {0.08f, Vec3(1.04f, 1.3f, 1.0f)},
                         {c_FlashTime, Vec3(1.0f, 0.0f, 1.0f)}});
        fade->Active("", {{0.0f, true}, {c_FlashTime, false}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", nullptr).AddState(PlayerStatusBar::FadeOutState, fade);
        return controller;
    }();
    return s_controller;
}

UiImage* Image(GameObject* widget, Color color) {
    auto* image = widget->AddComponent<UiImage>();
    image->Color = color;
    image->RaycastTarget = false;
    return image;
}
}  // namespace

PlayerStatusBar* BuildPlayerStatusBar(GameObject* canvas) {
    GameObject* root = UI::CreateWidget("PlayerStatusBar", canvas);
    RectTransform::Of(*root).SetAnchor({0.224f, 0.9f}, {480, 56});
    // A mid-grey back: the dark number reads on it, on the white fill and on the red one.
    Image(root, Color(0.4f, 0.42f, 0.47f, 0.9f));

    GameObject* fillObject = UI::CreateWidget("FillImage", root);
    RectTransform::Of(*fillObject).Stretch(6);
    UiImage* fill = Image(fillObject, Color::White());
    fill->Fill = FillMethod::Horizontal;

    // Shows health only: the player cannot drag it.
    auto* slider = root->AddComponent<Slider>();
    slider->Interactable = false;
    slider->FillImage.Reset(fill);

    // Over the fill, under the number, so the number stays readable through a flash.
    GameObject* flash = UI::CreateWidget("DamageImage", root);
    RectTransform::Of(*flash).Stretch();
    Image(flash, Color(1.0f, 0.2f, 0.15f, 0.6f));
    flash->AddComponent<Animator>()->SetController(FlashController());
    flash->SetActive(false);

    Text* text = UI::CreateLabel("Text", root, "", 40);
    text->Color = Color(0.08f, 0.08f, 0.1f, 1.0f);

    auto* bar = root->AddComponent<PlayerStatusBar>();
    bar->SetDamageImage(flash);
    bar->SetFillImage(fill);
    bar->SetText(text);
    return bar;
}

}  // namespace hw
