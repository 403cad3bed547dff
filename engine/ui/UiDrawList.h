#pragma once
// The triangles of the interface for one frame, in screen pixels, all from the UiAtlas:
// every root canvas in sort order, each tree depth first in child order, so later widgets
// draw over earlier ones. Built on the CPU, so layout and drawing can be checked headless.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace hw {

class GameObject;
class Scene;

struct UiVertex {
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

class UiDrawList {
public:
    // The triangles one graphic added.
    struct Span {
        const GameObject* Object;
        size_t First;  // first vertex
        size_t Count;  // vertices
    };

    void Clear();
    void Build(const Scene& scene);

    // Corners counter-clockwise from the bottom-left; uv.Y is the top edge's v.
    void AddQuad(const Vec2 corners[4], const Rect& uv, const Color& tint);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<Span>& Spans() const { return _spans; }
    // The vertices `object` added, empty when it drew nothing.
    std::vector<UiVertex> VerticesOf(const GameObject& object) const;

private:
    void Visit(const GameObject& object, const Rect& parentRect, float scale, float rotation);

    std::vector<UiVertex> _vertices;
    std::vector<Span> _spans;
};

}  // namespace hw
