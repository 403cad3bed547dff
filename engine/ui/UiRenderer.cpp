/*
 * Draws the interface as one blended batch of triangles on top of a rendered frame. The
 * constructor registers Draw as an overlay and the destructor takes it out again; in between, Draw
 * rebuilds the vertex list from the active scene, uploads it whole and issues one draw call. The
 * GL objects are made by the first Draw that has something to show, and again whenever the current
 * context differs from the one they belong to.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiAtlas.h"

namespace hw {

namespace {

// Kept to the GLES 3 subset.
constexpr const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vTint;
void main() {
    vUv = aUv;
    vTint = aTint;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* FragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    // Sprites and glyphs are white in the atlas, icons have their own colours: both tinted.
    fragColor = vTint * texture(uAtlas, vUv);
}
)";

}  // namespace

UiRenderer::UiRenderer() {
    _renderer = &Runtime::Current().Service<Renderer>();
    // The lambda holds this, so the overlay has to be removed before the object goes.
    _overlay = _renderer->AddOverlay([this](int width, int height) { Draw(width, height); });
}

UiRenderer::~UiRenderer() {
    // The renderer was made before this service, so it is still there.
    _renderer->RemoveOverlay(_overlay);
    ReleaseGpuObjects();
}

void UiRenderer::CreateGpuObjects() {
    _context = GlContext::Current();
    _program = std::make_unique<ShaderProgram>(VertexSource, FragmentSource, "interface");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The attribute pointers refer to the buffer bound at this moment and the vertex array
    // remembers it, so _vbo is bound first; locations 0 to 2 match the layout in VertexSource.
    auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, Uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, Tint)));
    glBindVertexArray(0);
}

void UiRenderer::ReleaseGpuObjects() {
    // Objects of a context that is gone went with it.
    if (_context != 0 && _context == GlContext::Current()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
    }
    _program.reset();  // it knows whether its context is still there
    _vao = _vbo = 0;
    _context = 0;
}

void UiRenderer::Draw(int width, int height) {
    _list.Build(Runtime::Current().GetScene());
    // Nothing to show: no GL state is changed and no objects are made.
    if (_list.Vertices().empty()) return;
    if (_context != GlContext::Current()) {
        // Names from another context mean nothing here, so they are dropped without a delete.
        _program.reset();
        _vao = _vbo = 0;
        CreateGpuObjects();
    }
    // Layout is in the interface's screen size; the frame may have more pixels (high DPI).
    Vec2 screen = UI::ScreenSize();
    // The viewport takes frame pixels while uScreen takes layout units: on a layout 1280 wide, x =
    // 640 gives 640 / 1280 * 2 - 1 = 0, the middle of a frame of any pixel width.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!_program->Valid()) return;
    _program->Use();
    _program->Set("uScreen", screen);
    _program->Set("uAtlas", 0);
    // Icons added since the last upload are in a new one.
    UiAtlas::Get().CurrentTexture()->Bind(0);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_list.Vertices().size() * sizeof(UiVertex)),
                 _list.Vertices().data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_list.Vertices().size()));
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace hw
