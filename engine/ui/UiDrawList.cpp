/*
 * Flattens the widget trees into one list of triangles. Build walks each root canvas through
 * Visit, which places a widget, lets its graphics append vertices through AddQuad or AddTriangle,
 * and then descends to the children. Spans record which object added which vertices, so they hold
 * only until the next Clear.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace hw {

void UiDrawList::Clear() {
    _vertices.clear();
    _spans.clear();
}

void UiDrawList::Build(const Scene& scene) {
    Clear();
    for (Canvas* canvas : UI::RootCanvases(scene)) {
        Vec2 size = canvas->CanvasSize();
        Visit(canvas->gameObject(), {0, 0, size.x, size.y}, canvas->ScaleFactor(), 0.0f);
    }
}

// Rectangles are worked out on the way down, once per widget, rather than up from each one.
void UiDrawList::Visit(const GameObject& object, const Rect& parentRect, float scale, float rotation) {
    if (!object.ActiveSelf()) return;
    Rect rect = parentRect;
    Vec2 pivot = rect.Center();
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        // A root canvas covers the screen whatever its own fields say.
        if (rt->ParentRect()) rect = rt->CanvasRectIn(parentRect);
        // The pivot is a fraction of the rectangle: X 100, width 200 and Pivot.x 0.25 give 150.
        pivot = {rect.X + rect.Width * rt->Pivot.x, rect.Y + rect.Height * rt->Pivot.y};
        // Rotations add up on the way down: a child turned by 10 under a parent turned by 30 draws
        // at 40.
        rotation += Mathf::DeltaAngle(0.0f, object.transform().LocalEulerAngles().z);
    }
    // Must come before the children are visited, as their rectangles are worked out from the
    // arranged layout.
    if (auto* grid = object.GetComponent<GridLayoutGroup>(); grid && grid->Enabled()) grid->Arrange();

    // Only the placement is in pixels; the children get the unscaled rect, or the scale would
    // apply again at each level.
    WidgetPlacement placement{rect.Scaled(scale), pivot * scale, scale, rotation};
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        size_t first = _vertices.size();
        graphic->Populate(*this, placement);
        // A graphic that added nothing gets no span.
        if (_vertices.size() > first) _spans.push_back({&object, first, _vertices.size() - first});
    }
    for (Transform* child : object.transform().Children()) Visit(child->gameObject(), rect, scale, rotation);
}

void UiDrawList::AddQuad(const Vec2 corners[4], const Rect& uv, const Color& tint) {
    // v grows downwards in the atlas, so the bottom corners take YMax and the top ones Y.
    UiVertex bl{corners[0], {uv.X, uv.YMax()}, tint};
    UiVertex br{corners[1], {uv.XMax(), uv.YMax()}, tint};
    UiVertex tr{corners[2], {uv.XMax(), uv.Y}, tint};
    UiVertex tl{corners[3], {uv.X, uv.Y}, tint};
    // Both triangles share the diagonal from bottom-left to top-right and keep the corners'
    // winding; a quad takes six vertices.
    AddTriangle(bl, br, tr);
    AddTriangle(bl, tr, tl);
}

void UiDrawList::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
}

std::vector<UiVertex> UiDrawList::VerticesOf(const GameObject& object) const {
    std::vector<UiVertex> out;
    // An object with several graphics has several spans, joined here in draw order. Children's
    // vertices are not included.
    for (const Span& span : _spans)
        if (span.Object == &object)
            out.insert(out.end(), _vertices.begin() + static_cast<long>(span.First),
                       _vertices.begin() + static_cast<long>(span.First + span.Count));
    return out;
}

}  // namespace hw
