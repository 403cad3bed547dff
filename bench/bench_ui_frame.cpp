// The interface's CPU work per frame for a HUD-sized tree: 48 buttons with an image and a
// label each, in a grid, plus a joystick. Building the triangle list and the pointer pass
// (hit tests, joystick refresh) are what every frame pays before any GL call.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiImage.h"

namespace {

void BuildHud() {
    hw::Canvas* canvas = hw::UI::CreateCanvas("Canvas");
    hw::GameObject* panel = hw::UI::CreateWidget("InventoryPanel", &canvas->gameObject());
    hw::RectTransform::Of(*panel).Stretch(40);
    auto* grid = panel->AddComponent<hw::GridLayoutGroup>();
    grid->CellSize = {200, 120};
    grid->Spacing = {10, 10};
    for (int i = 0; i < 48; ++i) {
        hw::GameObject* button = hw::UI::CreateWidget("CraftingButton" + std::to_string(i), panel);
        button->AddComponent<hw::UiImage>()->Sprite = hw::SpriteShape::RoundedRect;
        button->AddComponent<hw::Button>();
        hw::GameObject* label = hw::UI::CreateWidget("Text", button);
        hw::RectTransform::Of(*label).Stretch(8);
        auto* text = label->AddComponent<hw::Text>();
        text->SetText("Бомба x" + std::to_string(i));
        text->FontSize = 28;
    }
    hw::GameObject* stick = hw::UI::CreateWidget("Joystick", &canvas->gameObject());
    hw::RectTransform::Of(*stick).SetAnchor({0.15f, 0.25f}, {300, 300});
    stick->AddComponent<hw::UiImage>()->Sprite = hw::SpriteShape::Circle;
    stick->AddComponent<hw::Joystick>();
}

void BM_UiDrawListBuild(benchmark::State& state) {
    hw::Runtime runtime;
    BuildHud();
    hw::UiDrawList list;
    for (auto _ : state) {
        list.Build(runtime.GetScene());
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_UiDrawListBuild);

void BM_UiPointerPassWithTap(benchmark::State& state) {
    hw::Runtime runtime;
    BuildHud();
    hw::Input& input = hw::Input::Get();
    hw::UI& ui = hw::UI::Get();
    bool down = false;
    for (auto _ : state) {
        down = !down;
        input.ScriptPointer(down, {700, 600});
        input.FrameStart();
        ui.FrameStart();
    }
}
BENCHMARK(BM_UiPointerPassWithTap);

}  // namespace
