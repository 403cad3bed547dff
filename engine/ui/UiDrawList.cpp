#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"

namespace hw {

void UiDrawList::Clear() {
    _vertices.clear();
    _spans.clear();
}

void UiDrawList::Build(const Scene& scene) {
    Clear();
    for (Canvas* canvas : UI::RootCanvases(scene)) Visit(canvas->gameObject());
}

void UiDrawList::Visit(const GameObject& object) {
    if (!object.ActiveSelf()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        size_t first = _vertices.size();
        graphic->Populate(*this);
        if (_vertices.size() > first) _spans.push_back({&object, first, _vertices.size() - first});
    }
    for (Transform* child : object.transform().Children()) Visit(child->gameObject());
}

void UiDrawList::AddQuad(const Vec2 corners[4], const Rect& uv, const Color& tint) {
    UiVertex bl{corners[0], {uv.X, uv.YMax()}, tint};
    UiVertex br{corners[1], {uv.XMax(), uv.YMax()}, tint};
    UiVertex tr{corners[2], {uv.XMax(), uv.Y}, tint};
    UiVertex tl{corners[3], {uv.X, uv.Y}, tint};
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
    for (const Span& span : _spans)
        if (span.Object == &object)
            out.insert(out.end(), _vertices.begin() + static_cast<long>(span.First),
                       _vertices.begin() + static_cast<long>(span.First + span.Count));
    return out;
}

}  // namespace hw
