/*
 * Projects a point of the world onto the canvas and animates a label there until its lifetime
 * ends. Pop finds or adds the canvas's component and appends an entry to its list; Update ages the
 * entries, moves and fades their labels, and drops the finished ones.
 */
#include "game/display/FloatingPopups.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace hw {

namespace {
constexpr float Rise = 0.08f;  // of the screen's height, over the popup's life
}

void FloatingPopups::Pop(const Vec3& world, const std::string& text, Color color) {
    if (!Runtime::HasCurrent()) return;
    Scene& scene = ActiveScene();
    Canvas* canvas = scene.FindObjectOfType<Canvas>();
    Camera* camera = Camera::Main();
    if (!canvas || !camera) return;
    Vec2 screen = UI::ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return;
    Vec3 at = camera->WorldToScreenPoint(world, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // A depth of zero or less is not in front of the camera, so there is no place to show it.
    if (at.z <= 0) return;
    auto* popups = canvas->GetComponent<FloatingPopups>();
    if (!popups) popups = canvas->gameObject().AddComponent<FloatingPopups>();
    Text* label = UI::CreateLabel("Popup", &canvas->gameObject(), text, 64);
    label->Color = color;
    label->HorizontalAlign = HorizontalAlignment::Center;
    label->VerticalAlign = VerticalAlignment::Middle;
    // Anchors count y upwards: on a screen 1000 high, y 250 becomes 0.75.
    Vec2 anchor{at.x / screen.x, 1.0f - at.y / screen.y};
    RectTransform::Of(label->gameObject()).SetAnchor(anchor, {300, 90});
    popups->_popups.push_back({Ref<Text>(label), anchor, color, 0});
}

void FloatingPopups::Update() {
    const float dt = Time::UnscaledDeltaTime();
    for (Popup& p : _popups) {
        p.age += dt;
        if (!p.text) continue;
        float t = std::clamp(p.age / Lifetime, 0.0f, 1.0f);
        // Up quickly, then drifting; fully there for the first half, gone at the end.
        float rise = Rise * (1.0f - (1.0f - t) * (1.0f - t));
        RectTransform::Of(p.text->gameObject()).SetAnchor({p.anchor.x, p.anchor.y + rise}, {300, 90});
        Color c = p.color;
        // At t 0.75 the rise is 0.075 and the alpha 0.5.
        c.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        p.text->Color = c;
        if (p.age >= Lifetime) Destroy(&p.text->gameObject());
    }
    // Uses the same age limit as the destroy above, so entry and label go together; entries whose
    // label vanished earlier go too.
    std::erase_if(_popups, [](const Popup& p) { return !p.text || p.age >= Lifetime; });
}

}  // namespace hw
