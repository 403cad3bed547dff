#pragma once
// A fresh runtime with a virtual screen, a root canvas, and helpers that build widgets and
// tap them through the scripted pointer, as the headless runner does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace hw::test {

class UiTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override { SetScreen(1920, 1080); }

    void SetScreen(int width, int height) { Input::Get().SetScreenSize(width, height); }

    Canvas& canvas() {
        if (!_canvas) _canvas = UI::CreateCanvas("Canvas");
        return *_canvas;
    }

    // A widget anchored at one point of its parent (the canvas by default).
    RectTransform& Widget(const std::string& name, Vec2 anchor, Vec2 size, Vec2 position = {},
                          GameObject* parent = nullptr) {
        GameObject* object = UI::CreateWidget(name, parent ? parent : &canvas().gameObject());
        auto& rect = RectTransform::Of(*object);
        rect.SetAnchor(anchor, size, position);
        return rect;
    }

    void Tick() { _runtime.Tick(Frame); }
    // Down in one frame, up in the next, like a quick tap.
    void Tap(Vec2 pixels) {
        Input::Get().ScriptPointer(true, pixels);
        Tick();
        Input::Get().ScriptPointer(false, pixels);
        Tick();
    }

    Runtime _runtime;

private:
    Canvas* _canvas = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Width, expected.Width, tolerance);
    EXPECT_NEAR(actual.Height, expected.Height, tolerance);
}

}  // namespace hw::test
