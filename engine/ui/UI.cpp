/*
 * Routes pointers to widgets, finds the widget under a point and creates basic widgets. Both hit
 * tests and drawing start from RootCanvases, so they agree on what lies on top. A pointer pressed
 * on a Selectable is captured in _captures, and that widget receives its drags and its release
 * wherever the pointer goes. FrameStart keeps this map current, and its handlers may change
 * scenes, so entries are copied or erased before a handler runs.
 */
#include "engine/ui/UI.h"

#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hw {

namespace {

// A Selectable counts even when the object has no Graphic, or when its graphics have RaycastTarget
// off.
bool IsRaycastTarget(const GameObject& object) {
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled() && graphic->RaycastTarget) return true;
    for (Selectable* selectable : object.GetComponents<Selectable>())
        if (selectable->Enabled()) return true;
    return false;
}

// The last-drawn target under the point: children after their parent, later siblings last.
// Rectangles are worked out on the way down, as the draw pass does.
GameObject* RaycastTree(GameObject& object, const Rect& parentRect, float scale, Vec2 pixels) {
    // An inactive object hides its whole subtree from the test.
    if (!object.ActiveSelf()) return nullptr;
    Rect rect = parentRect;
    const auto* rt = object.GetComponent<RectTransform>();
    // An object without a parent rectangle, such as a root canvas, keeps the rectangle passed in.
    if (rt && rt->ParentRect()) rect = rt->CanvasRectIn(parentRect);
    // Runs before the children are visited, at the same point as in UiDrawList::Visit, so hits and
    // drawing see the same layout.
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->Enabled()) grid->Arrange();
    const auto& children = object.transform().Children();
    // Children draw over their parent and later siblings over earlier ones, so the search goes
    // backwards and tests the object itself last. A child is tested even where it sticks out of
    // its parent's rectangle.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = RaycastTree((*it)->gameObject(), rect, scale, pixels)) return hit;
    return rt && IsRaycastTarget(object) && rect.Scaled(scale).Contains(pixels) ? &object : nullptr;
}

// Only the topmost target is considered, then its parents are searched. An image inside a button
// thus leads to the button, while a raycast target from elsewhere lying over the button blocks it.
Selectable* SelectableAt(const UI& ui, Vec2 pixels) {
    GameObject* hit = ui.Raycast(pixels);
    return hit ? hit->GetComponentInParent<Selectable>() : nullptr;
}

}  // namespace

// Made first, the input layer reads its events before this service hands them out.
UI::UI() { Runtime::Current().Service<Input>(); }

UI& UI::Get() { return Runtime::Current().Service<UI>(); }

Vec2 UI::ScreenSize() {
    const Input& input = Input::Get();
    return {static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
}

bool UI::IsPointerOverWidget() { return Get().Raycast(Input::PointerPosition()) != nullptr; }

Vec2 UI::ScreenCenter(GameObject& widget) {
    const auto* rect = widget.GetComponent<RectTransform>();
    if (!rect) {
        Log::Error("'" + widget.Name() + "' is not a widget (it has no RectTransform); it has no place on screen");
        // A missing RectTransform is logged and yields the point (0, 0), which a caller can't tell
        // from a real position.
        return {};
    }
    return rect->ScreenRect().Center();
}

bool UI::IsVisible(GameObject& widget) {
    if (!widget.ActiveInHierarchy()) return false;
    const auto* rect = widget.GetComponent<RectTransform>();
    if (!rect) return false;
    bool underCanvas = false;
    for (const Transform* t = &widget.transform(); t; t = t->Parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) {
            // One disabled canvas anywhere up the chain hides the widget, even if a nearer canvas
            // is enabled.
            if (!canvas->Enabled()) return false;
            underCanvas = true;
        }
    Rect r = rect->ScreenRect();
    Vec2 screen = ScreenSize();
    return underCanvas && r.Width > 0 && r.Height > 0 && r.Overlaps({0, 0, screen.x, screen.y});
}

GameObject* UI::CreateWidget(std::string name, GameObject* parent) {
    GameObject* object = ActiveScene().CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    object->AddComponent<RectTransform>();
    return object;
}

Text* UI::CreateLabel(std::string name, GameObject* parent, const std::string& text, float fontSize) {
    GameObject* object = CreateWidget(std::move(name), parent);
    // Stretching makes the label's rectangle follow its parent's, so the centred alignment below
    // centres the text in the parent.
    RectTransform::Of(*object).Stretch();
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->FontSize = fontSize;
    label->HorizontalAlign = HorizontalAlignment::Center;
    label->VerticalAlign = VerticalAlignment::Middle;
    return label;
}

Canvas* UI::CreateCanvas(std::string name, int sortOrder) {
    GameObject* object = CreateWidget(std::move(name));
    auto* canvas = object->AddComponent<Canvas>();
    canvas->SortOrder = sortOrder;
    return canvas;
}

std::vector<Canvas*> UI::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        if (!canvas->Enabled()) continue;
        const Transform* parent = canvas->transform().Parent();
        // A nested canvas is reached while walking the tree of the canvas above it; listing it
        // here too would draw and test it twice.
        if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
        roots.push_back(canvas);
    }
    // Stable, so canvases with equal SortOrder keep the order in which they were found, and
    // drawing and hit tests can't disagree about them.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortOrder < b->SortOrder; });
    return roots;
}

GameObject* UI::Raycast(Vec2 pixels) const {
    std::vector<Canvas*> canvases = RootCanvases(Runtime::Current().GetScene());
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Vec2 size = (*it)->CanvasSize();
        // The walk works in canvas units, and the scale factor turns each rectangle into pixels
        // only when it is compared with the point.
        if (GameObject* hit = RaycastTree((*it)->gameObject(), {0, 0, size.x, size.y}, (*it)->ScaleFactor(), pixels))
            return hit;
    }
    return nullptr;
}

void UI::FrameStart() {
    Input& input = Input::Get();

    // Widgets that went away or turned off let go of their pointers.
    for (auto it = _captures.begin(); it != _captures.end();) {
        Selectable* target = it->second.Get();
        if (target && target->CanTakePointer()) {
            ++it;
            continue;
        }
        // The id is read first because erase destroys the entry that holds it.
        int64_t id = it->first;
        it = _captures.erase(it);
        // The final false tells the widget that the pointer did not end over it. A pointer with no
        // known position reports (0, 0).
        if (target) target->PointerUp(id, input.PointerPosition(id).value_or(Vec2{}), false);
    }

    // Handlers may queue input (scripts) or load scenes; the frame's events are copied first.
    std::vector<PointerEvent> events = input.PointerEvents();
    for (const PointerEvent& event : events) {
        if (event.Phase == PointerPhase::Down) {
            Selectable* target = SelectableAt(*this, event.Position);
            // A press that finds no willing widget is not captured, so its later release is
            // ignored below.
            if (!target || !target->CanTakePointer()) continue;
            _captures[event.PointerId] = target;
            target->PointerDown(event.PointerId, event.Position);
            continue;
        }
        auto it = _captures.find(event.PointerId);
        if (it == _captures.end()) continue;
        Selectable* target = it->second.Get();
        // Erased before the handler runs: a handler that unloads the scene clears the map, which
        // would leave this iterator dangling.
        _captures.erase(it);
        // The last argument is true only when the release lands on the widget that took the press,
        // so sliding off before letting go reports false.
        if (target) target->PointerUp(event.PointerId, event.Position, SelectableAt(*this, event.Position) == target);
    }

    // A copy, since a handler may clear or change the map during the loop. Get is called for each
    // entry in turn, so a widget destroyed by an earlier handler is skipped.
    std::vector<std::pair<int64_t, Ref<Selectable>>> held(_captures.begin(), _captures.end());
    for (auto& [id, ref] : held) {
        Selectable* target = ref.Get();
        if (!target) continue;
        if (!input.IsPointerIdHeld(id)) {
            // The pointer vanished without an up (a window lost focus): cancel.
            _captures.erase(id);
            target->PointerUp(id, input.PointerPosition(id).value_or(Vec2{}), false);
            continue;
        }
        // This includes pointers captured earlier in this same call, so a new press gets its first
        // drag in the same frame. A press and release within one frame gets none.
        target->PointerDrag(id, input.PointerPosition(id).value_or(Vec2{}));
    }

    // Refreshed last, once the frame's presses, releases and drags have been delivered.
    for (Joystick* joystick : Runtime::Current().GetScene().FindObjectsOfType<Joystick>()) joystick->Refresh();
}

}  // namespace hw
