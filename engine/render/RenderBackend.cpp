#include "engine/render/RenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace hw {

namespace {
constexpr int ShadowUnit = 1;

// Upper-left 3x3 of the inverse transpose, column-major.
void NormalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.Inverse();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}
}  // namespace

RenderBackend::RenderBackend()
    : _context(GlContext::Current()),
      _surface(std::make_unique<ShaderProgram>(RenderShaders::SurfaceVertex, RenderShaders::SurfaceFragment, "surface")),
      _shadow(std::make_unique<ShaderProgram>(RenderShaders::ShadowVertex, RenderShaders::ShadowFragment, "shadow")),
      _white(Texture::FromPixels(1, 1, {255, 255, 255, 255})) {
    // A depth texture is bound to the shadow sampler from the start, even before any shadow pass.
    EnsureShadowMap(256);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderBackend::~RenderBackend() {
    // A context that is gone took our objects with it.
    if (_context != GlContext::Current()) return;
    if (_frameBuffer) glDeleteFramebuffers(1, &_frameBuffer);
    if (_colorBuffer) glDeleteRenderbuffers(1, &_colorBuffer);
    if (_depthBuffer) glDeleteRenderbuffers(1, &_depthBuffer);
    if (_shadowFrameBuffer) glDeleteFramebuffers(1, &_shadowFrameBuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
}

bool RenderBackend::Valid() const { return _surface->Valid() && _shadow->Valid(); }

void RenderBackend::EnsureTarget(int width, int height) {
    if (_frameBuffer && width == _width && height == _height) return;
    if (!_frameBuffer) {
        glGenFramebuffers(1, &_frameBuffer);
        glGenRenderbuffers(1, &_colorBuffer);
        glGenRenderbuffers(1, &_depthBuffer);
    }
    _width = width;
    _height = height;
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the off-screen frame is incomplete");
}

void RenderBackend::EnsureShadowMap(int size) {
    if (_shadowFrameBuffer && size == _shadowSize) return;
    if (!_shadowFrameBuffer) {
        glGenFramebuffers(1, &_shadowFrameBuffer);
        glGenTextures(1, &_shadowTexture);
    }
    _shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFrameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the shadow map is incomplete");
}

void RenderBackend::BeginFrame(int width, int height, const Color& clear) {
    _drawCalls = 0;
    EnsureTarget(std::max(width, 1), std::max(height, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glViewport(0, 0, _width, _height);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderBackend::Draw(const DrawItem& item) {
    if (item.Range.Count == 0 || !item.Geometry->BindForDraw()) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.Range.Count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.Range.Start) * sizeof(uint32_t)));
    ++_drawCalls;
}

Mat4 RenderBackend::ShadowPass(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Aabb& focus,
                               int mapSize) {
    EnsureShadowMap(std::clamp(mapSize, 256, 8192));
    // An orthographic view along the sun that holds the focus box's bounding sphere.
    Vec3 d = sunDirection.Normalized();
    Vec3 upHint = std::fabs(d.y) < 0.99f ? Vec3::Up() : Vec3::Forward();
    Vec3 right = Vec3::Cross(upHint, d).Normalized();
    Vec3 up = Vec3::Cross(d, right);
    Vec3 centre = focus.Center();
    float radius = std::max(focus.Size().Length() * 0.5f, 0.5f);
    // Move the centre in whole shadow texels across the light, so that a focus following the
    // camera does not make shadow edges crawl.
    float texel = 2.0f * radius / static_cast<float>(_shadowSize);
    float cx = Vec3::Dot(centre, right), cy = Vec3::Dot(centre, up);
    centre += right * (std::floor(cx / texel) * texel - cx) + up * (std::floor(cy / texel) * texel - cy);
    Mat4 view = Mat4::View(centre - d * (radius + 1.0f), right, up, d);
    Mat4 projection = Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f);
    Mat4 lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFrameBuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces cast: thin quads and open meshes keep their shadows.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    _shadow->Use();
    _shadow->Set("uLightViewProjection", lightViewProjection);
    for (const DrawItem& item : items) {
        if (!item.CastShadows) continue;
        _shadow->Set("uModel", item.Model);
        Draw(item);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glViewport(0, 0, _width, _height);
    return lightViewProjection;
}

void RenderBackend::SetSurface(const DrawItem& item, const RenderSettings& settings, bool shadowsOn) {
    const Material& m = *item.Surface;
    _surface->Set("uModel", item.Model);
    float normal[9];
    NormalMatrix(item.Model, normal);
    _surface->SetMat3("uNormalMatrix", normal);
    _surface->Set("uColor", m.Color.r, m.Color.g, m.Color.b, m.Color.a);
    _surface->Set("uUvTransform", m.TextureScale.x, m.TextureScale.y, m.TextureOffset.x, m.TextureOffset.y);
    _surface->Set("uLit", m.Shader == ShaderKind::Unlit ? 0 : 1);
    float smooth = std::clamp(m.Smoothness, 0.0f, 1.0f);
    _surface->Set("uSpecular", smooth * settings.ReflectionIntensity);
    _surface->Set("uShininess", 4.0f + smooth * 60.0f);
    _surface->Set("uReceiveShadows", shadowsOn && item.ReceiveShadows ? 1 : 0);
    (m.Texture ? m.Texture : _white)->Bind(0);
}

void RenderBackend::SurfacePass(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                                const FrameView& view, const FrameLights& lights, const Mat4& lightViewProjection,
                                const RenderSettings& settings) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view mirrors GL's right-handed space, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    _surface->Use();
    _surface->Set("uViewProjection", view.Projection * view.View);
    _surface->Set("uLightViewProjection", lightViewProjection);
    _surface->Set("uCameraPosition", view.CameraPosition);
    Color ambient = settings.AmbientColor * settings.AmbientIntensity;
    _surface->Set("uAmbient", Vec3{ambient.r, ambient.g, ambient.b});
    _surface->Set("uHasSun", lights.HasSun ? 1 : 0);
    _surface->Set("uSunDirection", lights.SunDirection.Normalized());
    _surface->Set("uSunColor", lights.SunColor);
    _surface->Set("uShadowStrength", lights.ShadowStrength);
    _surface->Set("uShadowTexel", _shadowSize > 0 ? 1.0f / static_cast<float>(_shadowSize) : 0.0f);
    _surface->Set("uTexture", 0);
    _surface->Set("uShadowMap", ShadowUnit);
    _surface->Set("uPointCount", lights.PointCount);
    for (int i = 0; i < lights.PointCount; ++i) {
        std::string index = "[" + std::to_string(i) + "]";
        _surface->Set(("uPointPosition" + index).c_str(), lights.PointPosition[i]);
        _surface->Set(("uPointColor" + index).c_str(), lights.PointColor[i]);
        _surface->Set(("uPointRange" + index).c_str(), std::max(lights.PointRange[i], 0.001f));
    }
    bool shadowsOn = lights.HasSun && lights.SunShadows && _shadowTexture != 0;
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : opaque) {
        SetSurface(item, settings, shadowsOn);
        Draw(item);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) {
        SetSurface(item, settings, shadowsOn);
        Draw(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void RenderBackend::BeginOverlays() {
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glViewport(0, 0, _width, _height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

void RenderBackend::EndFrame() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _hasFrame = true;
}

Image RenderBackend::ReadPixels() const {
    Image image;
    if (!_hasFrame || _context != GlContext::Current()) return image;
    image.Width = _width;
    image.Height = _height;
    image.Pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    std::vector<uint8_t> raw(image.Pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _frameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_height - 1 - y) * row),
                    row, image.Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    return image;
}

}  // namespace hw
