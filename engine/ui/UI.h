#pragma once
// The interface service: hands pointers to the widgets under them at the start of every
// frame (after the input layer has read the frame's events, before any update), refreshes
// the joysticks, and answers hit tests. Widgets find it themselves; nothing needs to create it.
//
// Hit tests run over active root canvases from the highest SortOrder down, and in each tree
// from the last-drawn widget back, so the topmost widget wins. Raycast targets are graphics
// with RaycastTarget set and every Selectable (so a button without an image still takes taps).

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace hw {

class Canvas;
class GameObject;
class Scene;
class Selectable;
class Text;

class UI : public RuntimeService {
public:
    UI();
    static UI& Get();

    // Whether the primary pointer is over any raycast target.
    static bool IsPointerOverWidget();
    // The centre of a widget's rectangle in screen pixels (where a scripted tap lands).
    static Vec2 ScreenCenter(GameObject& widget);
    // Active in the hierarchy, under an enabled canvas, and at least partly on screen.
    static bool IsVisible(GameObject& widget);
    // The screen size the interface lays out for (from the input layer).
    static Vec2 ScreenSize();

    // A new object with a RectTransform, in the active scene, under `parent` if given.
    static GameObject* CreateWidget(std::string name, GameObject* parent = nullptr);
    // A text filling its parent, centred both ways (captions of buttons, titles of panels).
    static Text* CreateLabel(std::string name, GameObject* parent, const std::string& text, float fontSize);
    // A new root object with a Canvas.
    static Canvas* CreateCanvas(std::string name, int sortOrder = 0);

    // The topmost raycast target at a point, or none.
    GameObject* Raycast(Vec2 pixels) const;
    // Active root canvases in draw order.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);

    void FrameStart() override;
    void SceneUnloaded() override { _captures.clear(); }

private:
    std::map<int64_t, Ref<Selectable>> _captures;
};

}  // namespace hw
