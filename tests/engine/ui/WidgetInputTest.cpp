/*
 * Drives buttons, press feedback, sliders and the joystick through Input, the way a mouse,
 * fingers, keys, a gamepad or a script would. Input calls only record state; widgets react when
 * the runtime ticks, so each test feeds input, ticks, and then looks at counters, values or
 * directions. Pointer positions are pixels with y upward, and at the fixture's screen size they
 * match canvas units. Releases matter as much as presses, because a button fires on release and
 * the stick keeps its deflection while held.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PressFeedback.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace hw::test {
namespace {

class WidgetInputTest : public UiTest {
protected:
    // The position is the centre, so a button at (300, 300) takes taps from 200 to 400 across and
    // 250 to 350 up. The listener keeps the caller's pointer, so the counter must outlive every
    // press.
    Button& MakeButton(const std::string& name, Vec2 position, int* presses) {
        RectTransform& rect = Widget(name, {0, 0}, {200, 100}, position);
        rect.gameObject().AddComponent<UiImage>();
        auto* button = rect.gameObject().AddComponent<Button>();
        button->AddListener([presses] { ++*presses; });
        return *button;
    }
};

// Taps and direct Press calls obey the same conditions: the button must be active and
// interactable. Press reports by its result whether the handlers ran.
TEST_F(WidgetInputTest, TapPressesOnlyTheButtonUnderItAndOnlyWhileItCanBeUsed) {
    int a = 0, b = 0;
    Button& buttonA = MakeButton("AButton", {300, 300}, &a);
    MakeButton("BButton", {900, 300}, &b);

    Tap({300, 300});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    // Neither button reaches this point, so the sum stays at the one earlier press.
    Tap({600, 700});  // over nothing
    EXPECT_EQ(a + b, 1);

    buttonA.gameObject().SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(a, 1) << "an inactive button never runs";
    EXPECT_FALSE(buttonA.Press());
    buttonA.gameObject().SetActive(true);
    buttonA.Interactable = false;
    Tap({300, 300});
    EXPECT_FALSE(buttonA.Press());
    EXPECT_EQ(a, 1) << "a non-interactable button never runs";
    buttonA.Interactable = true;
    // The refused presses were not queued: the count goes from 1 to 2, not higher.
    EXPECT_TRUE(buttonA.Press());
    EXPECT_EQ(a, 2);
}

// A press counts only if the pointer goes up over the button where it went down.
TEST_F(WidgetInputTest, ReleaseOutsideCancelsAndATapInOneFrameCounts) {
    int presses = 0;
    MakeButton("UseButton", {300, 300}, &presses);
    Input::Get().ScriptPointer(true, {300, 300});
    Tick();
    Input::Get().ScriptPointer(false, {800, 800});
    Tick();
    EXPECT_EQ(presses, 0);

    // Down and up both arrive before a single tick. Looking only at the pointer's state at the
    // tick would show it up and lose the tap, so the transitions themselves must be remembered.
    Input::Get().ScriptPointer(true, {300, 300});
    Input::Get().ScriptPointer(false, {300, 300});
    Tick();
    EXPECT_EQ(presses, 1);
}

// A held button's face sinks and brightens; a press from a tap, a key or a script pops it,
// and it settles back to rest.
TEST_F(WidgetInputTest, PressFeedbackSinksWhileHeldAndPopsOnEveryPress) {
    int presses = 0;
    Button& button = MakeButton("JumpButton", {300, 300}, &presses);
    RectTransform& face = Widget("Face", {0.5f, 0.5f}, {180, 100}, {}, &button.gameObject());
    auto* image = face.gameObject().AddComponent<UiImage>();
    image->Color = Color(0.2f, 0.4f, 0.2f, 1);
    // The face covers the button, so it is taken out of hit testing and the pointer reaches the
    // button underneath.
    image->RaycastTarget = false;
    auto* feedback = button.gameObject().AddComponent<PressFeedback>();
    feedback->SetFace(&face.gameObject());
    Tick();
    EXPECT_FLOAT_EQ(feedback->FaceScale(), 1.0f);

    Input::Get().ScriptPointer(true, {300, 300});
    // Two frames give the hold time to show on the face before it is measured.
    Tick();
    Tick();
    EXPECT_TRUE(button.Held());
    EXPECT_LT(face.gameObject().transform().LocalScale().x, 0.95f) << "sunk";
    EXPECT_GT(image->Color.r, 0.3f) << "brightened";
    Input::Get().ScriptPointer(false, {300, 300});
    Tick();
    Tick();
    EXPECT_FALSE(button.Held());
    EXPECT_EQ(presses, 1);
    EXPECT_GT(face.gameObject().transform().LocalScale().x, 1.0f) << "popped";
    // Thirty frames are half a second. Scale and colour must then be back at their starting
    // values, or repeated presses would make the face drift.
    for (int i = 0; i < 30; ++i) Tick();
    EXPECT_FLOAT_EQ(face.gameObject().transform().LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(image->Color.r, 0.2f);

    // No pointer is involved here, so the pop has to come from the press itself and not from a
    // held button being released.
    button.Press();
    Tick();
    EXPECT_GT(face.gameObject().transform().LocalScale().x, 1.0f) << "a scripted press pops too";
}

// Hit testing goes from the topmost widget down. A Text does not stop the pointer, while an image
// does, even one without a button on it.
TEST_F(WidgetInputTest, WidgetsOnTopBlockAndLabelsDoNot) {
    int presses = 0;
    Button& button = MakeButton("MapButton", {300, 300}, &presses);
    RectTransform& label = Widget("Label", {0.5f, 0.5f}, {200, 100}, {}, &button.gameObject());
    label.gameObject().AddComponent<Text>()->SetText("Map");
    Tap({300, 300});
    EXPECT_EQ(presses, 1) << "a text over the button lets the tap through";
    EXPECT_EQ(UI::Get().Raycast({300, 300}), &button.gameObject());

    // A panel drawn later (a menu opened over the HUD) takes the tap.
    RectTransform& panel = Widget("MenuPanel", {0.5f, 0.5f}, {0, 0});
    // Stretched over the whole canvas, so it covers the button whatever its position.
    panel.Stretch();
    panel.gameObject().AddComponent<UiImage>();
    Tap({300, 300});
    EXPECT_EQ(presses, 1);
    // Hiding the panel is enough to give the button its taps back; it need not be destroyed.
    panel.gameObject().SetActive(false);
    Tap({300, 300});
    EXPECT_EQ(presses, 2);
}

TEST_F(WidgetInputTest, PointerOverWidgetFollowsThePrimaryPointer) {
    int presses = 0;
    MakeButton("JumpButton", {300, 300}, &presses);
    // The pointer is up both times, so hovering alone counts as being over a widget. The second
    // point lies well to the right of the button's edge at 400.
    Input::Get().ScriptPointer(false, {300, 300});
    Tick();
    EXPECT_TRUE(UI::IsPointerOverWidget());
    Input::Get().ScriptPointer(false, {1000, 300});
    Tick();
    EXPECT_FALSE(UI::IsPointerOverWidget());
}

// The second listener clears the list while the list is being run. The first press still adds 1,
// and the handler added meanwhile must wait its turn; the second press runs only that one, giving
// 1 + 10 = 11. Walking the live list directly would break this.
TEST_F(WidgetInputTest, HandlersMayChangeTheirOwnListDuringAPress) {
    int presses = 0;
    Button& button = MakeButton("ResetButton", {300, 300}, &presses);
    button.AddListener([&] {
        button.RemoveAllListeners();
        button.AddListener([&] { presses += 10; });
    });
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(presses, 11);
}

TEST_F(WidgetInputTest, SliderNotifiesOnDragButNotWhenSetWithoutNotify) {
    RectTransform& rect = Widget("VolumeSlider", {0, 0}, {400, 40}, {500, 500});
    auto* slider = rect.gameObject().AddComponent<Slider>();
    RectTransform& fill = Widget("Fill", {0, 0}, {0, 0}, {}, &rect.gameObject());
    fill.Stretch();
    // The slider shows its value through this image's FillAmount, so setting a value without
    // notifying must still update the picture.
    slider->FillImage = fill.gameObject().AddComponent<UiImage>();
    std::vector<float> heard;
    slider->AddListener([&](float v) { heard.push_back(v); });

    slider->SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    EXPECT_FLOAT_EQ(slider->FillImage->FillAmount, 0.3f);
    // Values are clamped to the range 0 to 1, and NaN, which an ordinary clamp can let through,
    // becomes 0.
    slider->SetValueWithoutNotify(7.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    slider->SetValueWithoutNotify(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(heard.empty());

    // Drag from a quarter of the way to three quarters, then beyond the end.
    Input::Get().ScriptPointer(true, {400, 500});
    Tick();
    Input::Get().ScriptPointer(true, {600, 500});
    Tick();
    Input::Get().ScriptPointer(true, {900, 500});
    Tick();
    Input::Get().ScriptPointer(false, {900, 500});
    Tick();
    // Three pointer positions give three notifications; the release at the last position changes
    // nothing and adds none.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard[0], 0.25f, 1e-4f);
    EXPECT_NEAR(heard[1], 0.75f, 1e-4f);
    EXPECT_NEAR(heard[2], 1.0f, 1e-4f);
}

// A round stick with a knob, and one helper for each kind of input. Every helper applies its
// input, ticks, reads the direction, then undoes the input and ticks again, so calls can follow
// one another without the previous one leaking in. The direction must be read before the release,
// which returns the stick to zero.
class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        // The screen size has to be set before the widgets are built and their positions mean
        // pixels.
        UiTest::SetUp();
        RectTransform& area = Widget("Joystick", {0, 0}, {300, 300}, {400, 400});
        area.gameObject().AddComponent<UiImage>()->Sprite = SpriteShape::Circle;
        _knob = &Widget("Handle", {0.5f, 0.5f}, {100, 100}, {}, &area.gameObject());
        _knob->gameObject().AddComponent<UiImage>()->Sprite = SpriteShape::Circle;
        // The knob is never passed to the stick, which has to find it among its children; it
        // already exists when the component is added.
        _stick = area.gameObject().AddComponent<Joystick>();
    }
    static constexpr Vec2 Centre{400, 400};
    // Half of the 300 unit area, so a drag of 150 pixels is full deflection.
    static constexpr float Radius = 150;

    Vec2 FromDrag(Vec2 offset) {
        // The press lands on the centre first, so the stick owns the pointer before it moves and
        // still follows it past the rim.
        Input::Get().ScriptPointer(true, Centre);
        Tick();
        Input::Get().ScriptPointer(true, Centre + offset);
        Tick();
        Vec2 d = _stick->Direction();
        Input::Get().ScriptPointer(false, Centre + offset);
        Tick();
        return d;
    }
    Vec2 FromKeys(std::initializer_list<const char*> keys) {
        // All keys go down before the tick, so combinations are seen together in one frame.
        for (const char* k : keys) Input::Get().ScriptKeyDown(k);
        Tick();
        Vec2 d = _stick->Direction();
        for (const char* k : keys) Input::Get().ScriptKeyUp(k);
        Tick();
        return d;
    }
    Vec2 FromScript(Vec2 deflection) {
        Input::Get().ScriptStick(deflection);
        Tick();
        Vec2 d = _stick->Direction();
        Input::Get().ClearScriptStick();
        Tick();
        return d;
    }
    // Builds raw SDL axis events, so the conversion from the integer range is tested as well.
    // SDL's stick axis grows downward, hence the minus on y.
    Vec2 FromPad(Vec2 deflection) {
        auto axis = [](SDL_GameControllerAxis which, float v) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = 0;
            e.caxis.axis = static_cast<Uint8>(which);
            // A half deflection of -0.5 becomes -16384 after rounding, which is -0.50002 once
            // divided back, well within the tolerance.
            e.caxis.value = static_cast<Sint16>(std::lround(v * 32767));
            return e;
        };
        Input::Get().HandleEvent(axis(SDL_CONTROLLER_AXIS_LEFTX, deflection.x));
        Input::Get().HandleEvent(axis(SDL_CONTROLLER_AXIS_LEFTY, -deflection.y));
        Tick();
        Vec2 d = _stick->Direction();
        // An axis keeps its last value until another event arrives, so both are set back to zero
        // explicitly.
        Input::Get().HandleEvent(axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
        Input::Get().HandleEvent(axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
        Tick();
        return d;
    }

    Joystick* _stick = nullptr;
    RectTransform* _knob = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Whatever the source, the direction is never longer than 1. A drag of three radii gives (1, 0),
// and a corner such as (1, 1), of length 1.414, is shortened to (0.707, 0.707), so moving
// diagonally is no faster.
TEST_F(JoystickTest, DragKeysPadAndScriptAgreeForEquivalentInputs) {
    const float d = std::sqrt(0.5f);
    ExpectNear(FromDrag({Radius * 3, 0}), {1, 0}, "drag right, past the rim");
    ExpectNear(FromKeys({"Right"}), {1, 0}, "right arrow");
    ExpectNear(FromKeys({"D"}), {1, 0}, "D");
    ExpectNear(FromScript({1, 0}), {1, 0}, "scripted right");
    ExpectNear(FromPad({1, 0}), {1, 0}, "pad right");

    ExpectNear(FromDrag({Radius, Radius}), {d, d}, "drag to the corner");
    ExpectNear(FromKeys({"Up", "Right"}), {d, d}, "up and right");
    ExpectNear(FromKeys({"W", "D"}), {d, d}, "W and D");
    ExpectNear(FromScript({1, 1}), {d, d}, "scripted corner");

    // Half the radius gives exactly half the deflection: below the rim the response is linear and
    // is not stretched to full length.
    ExpectNear(FromDrag({-Radius * 0.5f, 0}), {-0.5f, 0}, "half left");
    ExpectNear(FromScript({-0.5f, 0}), {-0.5f, 0}, "scripted half left");
    ExpectNear(FromPad({-0.5f, 0}), {-0.5f, 0}, "pad half left");

    ExpectNear(FromKeys({"Left", "Right"}), {0, 0}, "opposite keys cancel");
    ExpectNear(_stick->Direction(), {0, 0}, "released");
}

// The script asks for (0.5, -1), of length 1.118, so the direction is shortened to about (0.447,
// -0.894) and the knob goes to about (67, -134). Comparing with the direction rather than the
// request keeps the knob inside the rim.
TEST_F(JoystickTest, KnobFollowsTheDeflection) {
    Input::Get().ScriptStick({0.5f, -1.0f});
    Tick();
    Vec2 d = _stick->Direction();
    EXPECT_NEAR(_knob->AnchoredPosition.x, d.x * Radius, 1e-3f);
    EXPECT_NEAR(_knob->AnchoredPosition.y, d.y * Radius, 1e-3f);
    Input::Get().ClearScriptStick();
    Tick();
    EXPECT_EQ(_knob->AnchoredPosition, (Vec2{0, 0}));
}

TEST_F(JoystickTest, ScriptOverridesAndKeyboardCanBeSwitchedOff) {
    // The key stays down for the whole test, so each change below comes from switching sources and
    // not from new key events.
    Input::Get().ScriptKeyDown("Left");
    Input::Get().ScriptStick({0, 1});
    Tick();
    ExpectNear(_stick->Direction(), {0, 1}, "script beats keys");
    Input::Get().ClearScriptStick();
    _stick->KeyboardEnabled = false;
    Tick();
    ExpectNear(_stick->Direction(), {0, 0}, "keys off (the level editor)");
    _stick->KeyboardEnabled = true;
    Tick();
    // The held key counts again as soon as the keyboard is enabled, without being pressed anew.
    ExpectNear(_stick->Direction(), {-1, 0}, "keys on");
}

TEST_F(JoystickTest, OneFingerHoldsTheStickWhileAnotherPressesAButton) {
    int presses = 0;
    RectTransform& rect = Widget("MeleeButton", {0, 0}, {200, 200}, {1500, 400});
    rect.gameObject().AddComponent<Button>()->AddListener([&] { ++presses; });
    Input& input = Input::Get();
    // SDL gives finger positions as fractions of the window with y downward. The stick's centre at
    // (400, 400) becomes about (0.208, 0.630).
    auto finger = [&](Uint32 type, SDL_FingerID id, Vec2 pixels) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = pixels.x / 1920.0f;
        e.tfinger.y = 1.0f - pixels.y / 1080.0f;
        input.HandleEvent(e);
    };
    finger(SDL_FINGERDOWN, 1, Centre);
    // Down and motion arrive in the same frame, yet the stick must still be grabbed at the centre
    // and follow to the rim.
    finger(SDL_FINGERMOTION, 1, Centre + Vec2{0, Radius});
    Tick();
    // The second finger gets its own id, so its press and release go to the button without moving
    // or freeing the stick.
    finger(SDL_FINGERDOWN, 2, {1500, 400});
    Tick();
    finger(SDL_FINGERUP, 2, {1500, 400});
    Tick();
    EXPECT_EQ(presses, 1);
    ExpectNear(_stick->Direction(), {0, 1}, "the first finger still holds the stick");
    finger(SDL_FINGERUP, 1, Centre + Vec2{0, Radius});
    Tick();
    ExpectNear(_stick->Direction(), {0, 0}, "let go");
}

TEST_F(JoystickTest, HidingTheStickReleasesIt) {
    // The press lands straight on the rim and gives full deflection at once, so deflection is
    // measured from the stick's centre and not from where the press began.
    Input::Get().ScriptPointer(true, Centre + Vec2{Radius, 0});
    Tick();
    ExpectNear(_stick->Direction(), {1, 0}, "held");
    _stick->gameObject().SetActive(false);
    Tick();
    ExpectNear(_stick->Direction(), {0, 0}, "hidden");
    // The pointer has been down all along. Only a new press may take hold again, or a stick shown
    // after a menu would start moving by itself.
    _stick->gameObject().SetActive(true);
    Tick();
    ExpectNear(_stick->Direction(), {0, 0}, "the old drag does not come back");
}

}  // namespace
}  // namespace hw::test
