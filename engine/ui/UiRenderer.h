#pragma once
// Draws the interface over the 3D scene: registers one overlay with the Renderer and draws
// the UiDrawList of the active scene with one 2D shader and the UiAtlas texture, in one draw
// call. Canvases create it; headless the Renderer never calls the overlay, so no GL is touched.

#include <cstdint>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/ui/UiDrawList.h"

namespace hw {

class Renderer;
class ShaderProgram;

class UiRenderer : public RuntimeService {
public:
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The triangles drawn in the last overlay call.
    const UiDrawList& LastDrawList() const { return _list; }

private:
    void Draw(int width, int height);
    void CreateGpuObjects();
    void ReleaseGpuObjects();

    Renderer* _renderer = nullptr;
    int _overlay = 0;
    UiDrawList _list;
    uint64_t _context = 0;
    std::unique_ptr<ShaderProgram> _program;
    unsigned _vao = 0, _vbo = 0;
};

}  // namespace hw
