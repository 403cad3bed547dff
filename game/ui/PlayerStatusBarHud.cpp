#include "game/ui/PlayerStatusBarHud.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/display/HudIcons.h"
#include "game/display/PlayerStatusBar.h"
#include "game/ui/HudStyle.h"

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

// The heart beats faster and larger the less health is left below a third; at rest above.
class LowHealthBeat : public Component {
public:
    void SetHeart(GameObject* heart) { _heart.Reset(heart); }

protected:
    void Update() override {
        auto* bar = GetComponent<PlayerStatusBar>();
        GameObject* heart = _heart.Get();
        if (!bar || !heart) return;
        const bool low = bar->CurrentValue() <= PlayerStatusBar::LowHealth;
        _time = low ? _time + Time::UnscaledDeltaTime() : 0.0f;
        float beat = low ? std::pow(std::max(0.0f, std::sin(_time * 2.0f * 3.14159f * 1.6f)), 6.0f) : 0.0f;
        float scale = 1.0f + 0.28f * beat;
        heart->transform().SetLocalScale({scale, scale, 1});
    }

private:
    Ref<GameObject> _heart;
    float _time = 0;
};

UiImage* Image(GameObject* widget, Color color) {
    auto* image = widget->AddComponent<UiImage>();
    image->Color = color;
    image->RaycastTarget = false;
    return image;
}
}  // namespace

PlayerStatusBar* BuildPlayerStatusBar(GameObject* canvas) {
    GameObject* root = UI::CreateWidget("PlayerStatusBar", canvas);
    RectTransform::Of(*root).SetAnchor({0.224f, 0.9f}, {480, 64});
    // A dark rounded back: the light number reads on it and on the fill.
    Image(root, HudStyle::HealthBack)->Sprite = SpriteShape::RoundedRect;

    GameObject* fillObject = UI::CreateWidget("FillImage", root);
    RectTransform::Of(*fillObject).Stretch(9);
    UiImage* fill = Image(fillObject, Color::White());
    // Drawn green; the bar's white leaves it so, its red turns it red.
    fill->Icon = HudIcons::Id(HudIcon::HealthFill);
    fill->Fill = FillMethod::Horizontal;

    // Shows health only: the player cannot drag it.
    auto* slider = root->AddComponent<Slider>();
    slider->Interactable = false;
    slider->FillImage.Reset(fill);

    // Over the fill, under the number, so the number stays readable through a flash.
    GameObject* flash = UI::CreateWidget("DamageImage", root);
    RectTransform::Of(*flash).Stretch();
    Image(flash, Color(1.0f, 0.2f, 0.15f, 0.6f))->Sprite = SpriteShape::RoundedRect;
    flash->AddComponent<Animator>()->SetController(FlashController());
    flash->SetActive(false);

    Text* text = UI::CreateLabel("Text", root, "", 40);
    text->Color = HudStyle::TextLight;
    text->HorizontalAlign = HorizontalAlignment::Center;
    text->VerticalAlign = VerticalAlignment::Middle;

    // The heart at the bar's left end; it beats while health is low.
    GameObject* heart = UI::CreateWidget("HealthIcon", root);
    RectTransform::Of(*heart).SetAnchor({0.0f, 0.5f}, {110, 110}, {-20, 0});
    Image(heart, Color::White())->Icon = HudIcons::Id(HudIcon::Heart);

    auto* bar = root->AddComponent<PlayerStatusBar>();
    bar->SetDamageImage(flash);
    bar->SetFillImage(fill);
    bar->SetText(text);
    root->AddComponent<LowHealthBeat>()->SetHeart(heart);
    return bar;
}

}  // namespace hw
