/*
 * Draws a frame in passes that hand their results on through GL objects held here. BeginFrame
 * sizes and clears the scene buffer; ShadowPass fills the depth map and returns the light matrix
 * SurfacePass needs; ParticlePass draws over the surfaces and relies on their depth. PostPass then
 * resolves the scene, blurs its glow and composites both into the final texture, BeginOverlays
 * opens that texture for further drawing, and EndFrame shows it in the window. The scene's alpha
 * channel carries glow, not opacity, which is why the blend functions treat it apart. Everything
 * needs the context that was current at construction.
 */
#include "engine/render/RenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace hw {

namespace {
// Texture units of the surface programs; the material's own texture is on unit 0.
constexpr int ShadowUnit = 1;
constexpr int SideUnit = 2;
// How far shadow edges soften, as a share of the shadow map's width: the same whatever the
// map's size, so that a map no finer than its soft edges needs looks the same.
constexpr float ShadowBlur = 1.6f / 2048.0f;
// The glow is spread at this fraction of the frame's size.
constexpr int GlowDivisor = 4;

// Upper-left 3x3 of the inverse transpose, column-major.
void NormalMatrix(const Mat4& model, float out[9]) {
    Mat4 inv = model.Inverse();
    // Reading the inverse with the indices swapped does the transposing. A plain model matrix
    // would tilt normals under uneven scale: a model stretched by 2 along x needs its normals
    // scaled by 0.5 there.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.At(c, r);
}

// Leaves the new texture bound, so a caller can go on to change its parameters. The null pointer
// reserves storage without filling it.
void MakeTexture(unsigned& id, int width, int height) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Leaves the new frame bound, which Complete relies on when it is called right after.
unsigned FrameOf(unsigned texture) {
    unsigned frame = 0;
    glGenFramebuffers(1, &frame);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return frame;
}

// The source with defines after its version line.
std::string WithDefines(const char* source, const std::string& defines) {
    // GLSL wants #version ahead of everything but comments and blanks, so the defines go after the
    // first line: with "#version 330" and a line break they go in at position 13. A source without
    // a line break gets them at its end.
    std::string text = source;
    size_t line = text.find('\n');
    return text.insert(line == std::string::npos ? text.size() : line + 1, defines);
}

// Turns a surface key back into preprocessor lines. The bits from 8 up are the number of point
// lights, so 3 << 8 with the lit bit gives LIT and POINT_COUNT 3; the flags must therefore stay
// within the low 8 bits.
std::string SurfaceDefines(unsigned key, unsigned litKey, unsigned sunKey, unsigned shadowsKey, unsigned sideKey,
                           unsigned blendedKey) {
    std::string defines;
    if (key & litKey) defines += "#define LIT\n";
    if (key & sunKey) defines += "#define SUN\n";
    if (key & shadowsKey) defines += "#define SHADOWS\n";
    if (key & sideKey) defines += "#define SIDE_TEXTURE\n";
    if (key & blendedKey) defines += "#define BLENDED\n";
    return defines + "#define POINT_COUNT " + std::to_string(key >> 8) + "\n";
}

// Uniform names of the point lights, by index.
template <int N>
struct PointNames {
    // Built once, so that setting lights for a draw does not build strings.
    std::string Position[N], Color[N], Range[N];
    PointNames() {
        for (int i = 0; i < N; ++i) {
            std::string index = "[" + std::to_string(i) + "]";
            Position[i] = "uPointPosition" + index;
            Color[i] = "uPointColor" + index;
            Range[i] = "uPointRange" + index;
        }
    }
};
const PointNames<FrameLights::MaxPoints> s_pointNames;

// Whether a point light reaches into the box at all: beyond its range it adds nothing.
bool Reaches(const Vec3& light, float range, const Aabb& box) {
    // A box that is empty says nothing of where the draw is, so the light is kept rather than
    // lost.
    if (box.Empty()) return true;
    float d2 = 0;
    for (int a = 0; a < 3; ++a) {
        float p = a == 0 ? light.x : a == 1 ? light.y : light.z;
        float lo = a == 0 ? box.Min.x : a == 1 ? box.Min.y : box.Min.z;
        float hi = a == 0 ? box.Max.x : a == 1 ? box.Max.y : box.Max.z;
        // The distance from the light to the box along one axis, 0 when the light is within its
        // extent. For a box from 0 to 2 on each axis and a light at (5, 1, 6) the parts are 3, 0
        // and 4, so d2 is 25: a range of 5 does not reach, one of 5.1 does.
        float d = p < lo ? lo - p : p > hi ? p - hi : 0.0f;
        d2 += d * d;
    }
    return d2 < range * range;
}

// Checks whichever frame is bound to GL_FRAMEBUFFER, so it has to follow the binding of the frame
// it names. Only the multisampled case acts on the answer; the others just log.
bool Complete(const char* what) {
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error(std::string("Renderer: the ") + what + " is incomplete");
    return false;
}
}  // namespace

RenderBackend::RenderBackend()
    : _context(GlContext::Current()),
      _shadow(std::make_unique<ShaderProgram>(RenderShaders::ShadowVertex, RenderShaders::ShadowFragment, "shadow")),
      _downsample(std::make_unique<ShaderProgram>(RenderShaders::FullScreenVertex, RenderShaders::GlowDownsampleFragment,
                                                  "glow downsample")),
      _blur(std::make_unique<ShaderProgram>(RenderShaders::FullScreenVertex, RenderShaders::BlurFragment, "blur")),
      _compositeSmooth(std::make_unique<ShaderProgram>(
          RenderShaders::FullScreenVertex, WithDefines(RenderShaders::CompositeFragment, "#define SMOOTH_EDGES\n").c_str(),
          "composite with edge smoothing")),
      _present(std::make_unique<ShaderProgram>(RenderShaders::FullScreenVertex, RenderShaders::PresentFragment, "present")),
      _white(Texture::FromPixels(1, 1, {255, 255, 255, 255})) {
    glGetIntegerv(GL_MAX_SAMPLES, &_maxSamples);
    // Marks a renderer that draws on the CPU by its name.
    if (const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string name = renderer;
        for (const char* soft : {"llvmpipe", "softpipe", "swrast", "SwiftShader", "Software"})
            if (name.find(soft) != std::string::npos) _software = true;
    }
    // The other surface programs come from the same sources, built as draws need them.
    _baseSurface = Surface(LitKey | SunKey | ShadowsKey).Program.get();
    // A depth texture is bound to the shadow sampler from the start, even before any shadow pass.
    EnsureShadowMap(256);
    glGenVertexArrays(1, &_emptyArray);
    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_particleBuffer);
    // The vertex array records both the layout and the buffer each attribute reads from, so the
    // buffer must be bound before the pointers are set. Attributes 0 to 3 must match the inputs of
    // the particle shader.
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, Corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, Tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, Shape)));
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderBackend::~RenderBackend() {
    // A context that is gone took our objects with it.
    if (_context != GlContext::Current()) return;
    ReleaseTargets();
    if (_shadowFrameBuffer) glDeleteFramebuffers(1, &_shadowFrameBuffer);
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture);
    glDeleteVertexArrays(1, &_emptyArray);
    glDeleteVertexArrays(1, &_particleArray);
    glDeleteBuffers(1, &_particleBuffer);
}

bool RenderBackend::Valid() const {
    // What only some frames use (particles, the composite of a multisampled frame) is built
    // when first needed, off the way to the first frame.
    return _baseSurface->Valid() && _shadow->Valid() && _downsample->Valid() && _blur->Valid() &&
           _compositeSmooth->Valid() && _present->Valid();
}

void RenderBackend::ReleaseTargets() {
    // Without multisampling the scene buffer is the resolve buffer itself, and is deleted once,
    // under that name.
    if (_sceneBuffer && _sceneBuffer != _resolveBuffer) glDeleteFramebuffers(1, &_sceneBuffer);
    if (_sceneColor) glDeleteRenderbuffers(1, &_sceneColor);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    if (_resolveBuffer) glDeleteFramebuffers(1, &_resolveBuffer);
    if (_resolveTexture) glDeleteTextures(1, &_resolveTexture);
    for (int i = 0; i < 2; ++i) {
        if (_glowBuffer[i]) glDeleteFramebuffers(1, &_glowBuffer[i]);
        if (_glowTexture[i]) glDeleteTextures(1, &_glowTexture[i]);
        _glowBuffer[i] = _glowTexture[i] = 0;
    }
    if (_finalBuffer) glDeleteFramebuffers(1, &_finalBuffer);
    if (_finalColor) glDeleteTextures(1, &_finalColor);
    // Zeroed names keep a second release from deleting anything, and a zero _finalBuffer tells
    // EnsureTargets that it has to build.
    _sceneBuffer = _sceneColor = _sceneDepth = _resolveBuffer = _resolveTexture = _finalBuffer = _finalColor = 0;
    _width = _height = 0;
}

void RenderBackend::EnsureTargets(int width, int height, int samples) {
    // With a limit of 4, a request for 8 gives 4; requests of 0 or 1 give 1, which means no
    // multisampling. The next line catches a driver whose limit is itself below 2.
    samples = samples >= 2 ? std::min(samples, _maxSamples) : 1;
    if (samples < 2) samples = 1;
    // Targets that fit are reused, so an unchanged frame allocates nothing.
    if (_finalBuffer && width == _width && height == _height && samples == _samples) return;
    ReleaseTargets();
    _width = width;
    _height = height;
    _samples = samples;

    // The resolve texture is made in both cases, because PostPass samples it and a multisampled
    // renderbuffer cannot be sampled.
    MakeTexture(_resolveTexture, width, height);
    _resolveBuffer = FrameOf(_resolveTexture);
    glGenRenderbuffers(1, &_sceneDepth);
    if (_samples > 1) {
        glGenRenderbuffers(1, &_sceneColor);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &_sceneBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, _sceneBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sceneColor);
        // Colour and depth need the same number of samples, or the frame is incomplete.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        if (!Complete("multisampled frame")) {
            // Draw straight into the resolve texture instead.
            glDeleteFramebuffers(1, &_sceneBuffer);
            glDeleteRenderbuffers(1, &_sceneColor);
            glDeleteRenderbuffers(1, &_sceneDepth);
            _sceneColor = 0;
            _samples = 1;
            // The multisampled depth buffer is gone, so the branch below needs a new name to give
            // single-sampled storage. It also replaces the deleted _sceneBuffer.
            glGenRenderbuffers(1, &_sceneDepth);
        }
    }
    if (_samples == 1) {
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveBuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        // From here the passes draw straight into the texture PostPass reads, and it skips its
        // resolve.
        _sceneBuffer = _resolveBuffer;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveBuffer);
    Complete("off-screen frame");

    // A frame of 1920 by 1080 spreads its glow at 480 by 270. The floor of 1 keeps a frame under
    // four pixels wide or high from asking for an empty texture.
    _glowWidth = std::max(1, width / GlowDivisor);
    _glowHeight = std::max(1, height / GlowDivisor);
    // Two of them, since a blur pass cannot read the texture it is writing.
    for (int i = 0; i < 2; ++i) {
        MakeTexture(_glowTexture[i], _glowWidth, _glowHeight);
        _glowBuffer[i] = FrameOf(_glowTexture[i]);
        Complete("glow frame");
    }

    // A texture, so that showing it is a draw with a program of ours: a blit into the window
    // would have the GL build a program of its own at every start.
    MakeTexture(_finalColor, width, height);
    // Acts on the texture MakeTexture left bound. EndFrame shows it pixel for pixel, so it needs
    // no filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _finalBuffer = FrameOf(_finalColor);
    Complete("final frame");
}

void RenderBackend::EnsureShadowMap(int size) {
    // A map of the asked size is kept; another size gives the same texture new storage, so its
    // name stays valid.
    if (_shadowFrameBuffer && size == _shadowSize) return;
    if (!_shadowFrameBuffer) {
        glGenFramebuffers(1, &_shadowFrameBuffer);
        glGenTextures(1, &_shadowTexture);
    }
    _shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    // 16 bits: a step of 1/65536 is far below the bias the surfaces compare with, and the map
    // takes half the memory to clear, write and read of 24 bits (which take 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes the sampler return the result of a comparison instead of the depth: a reference at or
    // before the stored depth passes and counts as lit. With linear filtering GL may blend the
    // results of neighbouring texels, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFrameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // The frame has depth only. Colour output and reading are switched off, as some GL versions
    // call it incomplete otherwise.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    Complete("shadow map");
}

void RenderBackend::BeginFrame(int width, int height, int samples, const Color& clear) {
    _drawCalls = 0;
    _postDrawCalls = 0;
    // At least one pixel each way: a window of no size would otherwise give frames that can't be
    // complete.
    EnsureTargets(std::max(width, 1), std::max(height, 1), samples);
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneBuffer);
    glViewport(0, 0, _width, _height);
    // glClear obeys the write masks, so both are opened before it in case something left them
    // closed.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Alpha 0: the backdrop does not glow.
    glClearColor(clear.r, clear.g, clear.b, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Every indexed draw goes through here, the shadow pass's too, so _drawCalls counts an item that
// casts a shadow twice. The caller has already set the program and its uniforms.
void RenderBackend::Draw(const DrawItem& item) {
    if (item.Range.Count == 0 || !item.Geometry->BindForDraw()) return;
    // With a buffer of indices bound, the last argument is a byte offset into it: a range starting
    // at index 300 begins at byte 1200.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.Range.Count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(item.Range.Start) * sizeof(uint32_t)));
    ++_drawCalls;
}

void RenderBackend::SetParts(ShaderProgram& program, const DrawItem& item, const std::vector<Mat4>& parts) {
    int count = item.PartsCount;
    // A range that runs past the end of the list is dropped whole and the item is drawn as one
    // without parts, rather than reading beyond the vector.
    if (count > 0 && static_cast<size_t>(item.PartsFirst + count) > parts.size()) count = 0;
    program.Set("uPartCount", count);
    if (count > 0) program.SetArray("uParts", &parts[static_cast<size_t>(item.PartsFirst)], count);
}

Mat4 RenderBackend::ShadowPass(const std::vector<DrawItem>& items, const std::vector<Mat4>& parts,
                               const Vec3& sunDirection, const Aabb& focus, int mapSize) {
    EnsureShadowMap(std::clamp(mapSize, 256, 8192));
    // An orthographic view along the sun that holds the focus box's bounding sphere.
    Vec3 d = sunDirection.Normalized();
    // The cross product below vanishes when the hint is parallel to the light, so a sun straight
    // overhead, with d.y at -1, takes Forward instead.
    Vec3 upHint = std::fabs(d.y) < 0.99f ? Vec3::Up() : Vec3::Forward();
    Vec3 right = Vec3::Cross(upHint, d).Normalized();
    Vec3 up = Vec3::Cross(d, right);
    Vec3 centre = focus.Center();
    // Half the box's diagonal: a focus of 12 by 4 by 6 has a diagonal of 14 and a radius of 7. A
    // sphere keeps the view's size the same however the sun turns, and the floor keeps a focus of
    // no size from giving an empty view.
    float radius = std::max(focus.Size().Length() * 0.5f, 0.5f);
    // Move the centre in whole shadow texels across the light, so that a focus following the
    // camera does not make shadow edges crawl.
    float texel = 2.0f * radius / static_cast<float>(_shadowSize);
    float cx = Vec3::Dot(centre, right), cy = Vec3::Dot(centre, up);
    centre += right * (std::floor(cx / texel) * texel - cx) + up * (std::floor(cy / texel) * texel - cy);
    // The eye stands one unit outside the sphere, so the sphere lies between depths 1 and 2 *
    // radius + 1, inside the range given to the projection with one unit to spare at each end.
    Mat4 view = Mat4::View(centre - d * (radius + 1.0f), right, up, d);
    Mat4 projection = Mat4::Orthographic(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + 2.0f);
    Mat4 lightViewProjection = projection * view;

    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFrameBuffer);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // Relies on BeginFrame having turned depth writing on, as the mask applies to clears too.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Only the faces towards the sun: of a closed mesh they are the nearest to it anyway, and
    // the faces beyond (a floor plate's underside, as large as the floor) cost as much again.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Units are steps of the map's depth: four steps of 24 bits, as the offset was tuned.
    glPolygonOffset(2.0f, 4.0f / 256.0f);
    _shadow->Use();
    _shadow->Set("uLightViewProjection", lightViewProjection);
    for (const DrawItem& item : items) {
        if (!item.CastShadows) continue;
        _shadow->Set("uModel", item.Model);
        SetParts(*_shadow, item, parts);
        Draw(item);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The frame and viewport BeginFrame chose are put back, because SurfacePass draws into
    // whatever is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneBuffer);
    glViewport(0, 0, _width, _height);
    return lightViewProjection;
}

// Finds the program variant for a key, building it at the first use. That first draw waits for the
// build; later ones with the same key reuse it.
RenderBackend::SurfaceProgram& RenderBackend::Surface(unsigned key) {
    SurfaceProgram& surface = _surfaces[key];
    if (!surface.Program) {
        std::string defines = SurfaceDefines(key, LitKey, SunKey, ShadowsKey, SideTextureKey, BlendedKey);
        surface.Program = std::make_unique<ShaderProgram>(WithDefines(RenderShaders::SurfaceVertex, defines).c_str(),
                                                          WithDefines(RenderShaders::SurfaceFragment, defines).c_str(),
                                                          "surface " + std::to_string(key));
    }
    return surface;
}

// Picks the program variant for one item and brings its uniforms up to date. Uniform values stay
// with a program when another is used, so they are sent at three rates: once a pass, when the set
// of reaching lights changes, and for each draw.
void RenderBackend::SetSurface(const DrawItem& item, const std::vector<Mat4>& parts, const SurfaceFrame& frame) {
    const Material& m = *item.Surface;
    const FrameLights& lights = *frame.Lights;
    const bool lit = m.Shader != ShaderKind::Unlit;
    // Only the point lights that reach the draw: the rest would add nothing at every pixel.
    uint32_t reaching = 0;
    int points = 0;
    if (lit)
        for (int i = 0; i < lights.PointCount; ++i)
            if (Reaches(lights.PointPosition[i], std::max(lights.PointRange[i], 0.001f), item.WorldBounds)) {
                // One bit for each light, so PointCount must not exceed 32, nor the MaxPoints that
                // s_pointNames has names for.
                reaching |= 1u << i;
                ++points;
            }
    unsigned key = static_cast<unsigned>(points) << 8;
    // Unlit materials have no light bits and a point count of 0, so they share variants whatever
    // the lights around them. Shadows are compiled in only where there is a sun to cast them and
    // the item takes them.
    if (lit) key |= LitKey;
    if (lit && lights.HasSun) key |= SunKey;
    if (lit && lights.HasSun && frame.Shadows && item.ReceiveShadows) key |= ShadowsKey;
    if (m.SideTexture) key |= SideTextureKey;
    if (m.Shader == ShaderKind::Transparent) key |= BlendedKey;
    SurfaceProgram& surface = Surface(key);
    ShaderProgram& program = *surface.Program;
    // Neighbouring items of the same variant skip the switch.
    if (_surfaceInUse != &program) {
        program.Use();
        _surfaceInUse = &program;
    }
    // The first use of this variant in the pass: the view, sun and settings may have changed since
    // it was last used.
    if (surface.Frame != _pass) {
        surface.Frame = _pass;
        // Forces the lights to be sent again even if the same ones reach, since their positions
        // and colours may differ from the last pass. No mask of fewer than 32 lights has all bits
        // set.
        surface.Lights = ~0u;
        const FrameView& view = *frame.View;
        const RenderSettings& settings = *frame.Settings;
        program.Set("uViewProjection", view.Projection * view.View);
        program.Set("uLightViewProjection", *frame.LightViewProjection);
        program.Set("uCameraPosition", view.CameraPosition);
        Color ambient = Color::ToLinear(settings.AmbientColor) * settings.AmbientIntensity;
        program.Set("uAmbient", Vec3{ambient.r, ambient.g, ambient.b});
        program.Set("uSunDirection", lights.SunDirection.Normalized());
        program.Set("uSunColor", lights.SunColor);
        program.Set("uShadowStrength", lights.ShadowStrength);
        // A share of the map's width: 1.6 texels of a 2048 map, 0.8 of a 1024 one.
        program.Set("uShadowBlur", ShadowBlur);
        program.Set("uTexture", 0);
        program.Set("uLayers", SideUnit);
        program.Set("uShadowMap", ShadowUnit);
        program.Set("uExposure", settings.Exposure);
        program.Set("uFogColor", Vec3{settings.FogColor.r, settings.FogColor.g, settings.FogColor.b});
        program.Set("uFogTop", settings.FogTop);
        program.Set("uFogDepth", std::max(settings.FogDepth, 0.0f));
    }
    if (surface.Lights != reaching) {
        surface.Lights = reaching;
        // The reaching lights are packed into the first slots, as the shader has only POINT_COUNT
        // of them. If lights 0, 2 and 5 reach, the mask is 37 and they fill slots 0, 1 and 2.
        int k = 0;
        for (int i = 0; i < lights.PointCount; ++i) {
            if (!(reaching & (1u << i))) continue;
            program.Set(s_pointNames.Position[k].c_str(), lights.PointPosition[i]);
            program.Set(s_pointNames.Color[k].c_str(), lights.PointColor[i]);
            // The same floor as in the reach test above, so that both agree on the range and the
            // shader never gets zero.
            program.Set(s_pointNames.Range[k].c_str(), std::max(lights.PointRange[i], 0.001f));
            ++k;
        }
    }
    program.Set("uModel", item.Model);
    float normal[9];
    NormalMatrix(item.Model, normal);
    program.SetMat3("uNormalMatrix", normal);
    SetParts(program, item, parts);
    program.Set("uColor", m.Color.r, m.Color.g, m.Color.b, m.Color.a);
    program.Set("uUvTransform", m.TextureScale.x, m.TextureScale.y, m.TextureOffset.x, m.TextureOffset.y);
    program.Set("uWorldUv", m.WorldUv ? 1 : 0);
    program.Set("uEmission", std::max(m.Emission, 0.0f));
    float smooth = std::clamp(m.Smoothness, 0.0f, 1.0f);
    program.Set("uSpecular", smooth * frame.Settings->ReflectionIntensity);
    // Smoothness from 0 to 1 gives an exponent from 4 to 64; 0.5 gives 34.
    program.Set("uShininess", 4.0f + smooth * 60.0f);
    // A material without a texture gets the single white pixel, so the sampler has something bound
    // and the texture leaves the colour unchanged.
    if (m.SideTexture)
        (m.Texture ? m.Texture : _white)->BindWithSide(m.SideTexture, SideUnit);
    else
        (m.Texture ? m.Texture : _white)->Bind(0);
}

void RenderBackend::SurfacePass(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                                const std::vector<Mat4>& parts, const FrameView& view, const FrameLights& lights,
                                const Mat4& lightViewProjection, const RenderSettings& settings) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view mirrors GL's right-handed space, so outward faces wind clockwise on screen.
    glFrontFace(GL_CW);
    // Makes each variant's Frame stale, so each sends its pass uniforms again on first use.
    ++_pass;
    // Other passes have put their own programs in use since, so the first item must call Use.
    _surfaceInUse = nullptr;
    // Holds pointers to this call's arguments, so it must not outlive the pass.
    SurfaceFrame frame;
    frame.View = &view;
    frame.Lights = &lights;
    frame.LightViewProjection = &lightViewProjection;
    frame.Settings = &settings;
    frame.Shadows = lights.HasSun && lights.SunShadows && _shadowTexture != 0;
    // Bound anew in every pass, because PostPass puts the glow texture on this same unit.
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Items are drawn in the order given. For the blended list below that order shows in the
    // picture, so sorting is the caller's part.
    for (const DrawItem& item : opaque) {
        SetSurface(item, parts, frame);
        Draw(item);
    }
    glEnable(GL_BLEND);
    // Blended surfaces leave the glow under them as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blended surfaces are still hidden by opaque ones in front, but write no depth, so they do
    // not hide each other or the particles drawn later.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : transparent) {
        SetSurface(item, parts, frame);
        Draw(item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Needs the program, vertex array and buffer that ParticlePass has bound.
void RenderBackend::DrawParticles(const std::vector<ParticleVertex>& vertices) {
    if (vertices.empty()) return;
    // Gives the buffer new storage each time, so the second call of a frame does not disturb what
    // the first one drew from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++_drawCalls;
}

void RenderBackend::ParticlePass(const std::vector<ParticleVertex>& additive, const std::vector<ParticleVertex>& blended,
                                 const FrameView& view) {
    if (additive.empty() && blended.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Particles are tested against the scene's depth but do not write it, so overlapping ones all
    // show. Culling is off, so that either side of one is drawn.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (!_particles)
        _particles = std::make_unique<ShaderProgram>(RenderShaders::ParticleVertex, RenderShaders::ParticleFragment, "particles");
    _particles->Use();
    _particles->Set("uViewProjection", view.Projection * view.View);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // Smoke covers what is behind it, its glow too; fire and sparks shine through the smoke.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    // Smoke goes first, or it would dim the fire as well. In the alpha channel, smoke of alpha 0.5
    // over a glow of 0.8 leaves 0.4, and a spark of alpha 0.3 then raises it to 0.7.
    DrawParticles(blended);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE);
    DrawParticles(additive);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws one triangle without vertex data; the shader has to place the corners by their index. The
// empty vertex array is there because a core profile refuses to draw with none bound. The caller
// binds the target, viewport and textures first.
void RenderBackend::FullScreen(ShaderProgram& program) {
    program.Use();
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_postDrawCalls;
}

void RenderBackend::PostPass(const RenderSettings& settings) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // A blit between frames of equal size averages the samples into the texture. With one sample
    // the scene is already there.
    if (_samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _sceneBuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveBuffer);
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // The glow is made in three draws: the scene is shrunk into glow frame 0, blurred sideways
    // into frame 1, then blurred upwards back into frame 0, which the composite reads.
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, _glowBuffer[0]);
    glViewport(0, 0, _glowWidth, _glowHeight);
    glBindTexture(GL_TEXTURE_2D, _resolveTexture);
    _downsample->Use();
    _downsample->Set("uSource", 0);
    _downsample->Set("uSourceTexel", Vec2{1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)});
    FullScreen(*_downsample);
    _blur->Use();
    _blur->Set("uSource", 0);
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 reads texture 0 and writes frame 1, pass 1 the reverse, so no pass reads what it
        // writes. Two passes along one axis each cost far fewer samples than one pass over a
        // square.
        glBindFramebuffer(GL_FRAMEBUFFER, _glowBuffer[1 - pass]);
        glBindTexture(GL_TEXTURE_2D, _glowTexture[pass]);
        // The step is one glow texel, along one axis only.
        _blur->Set("uStep", pass == 0 ? Vec2{1.0f / static_cast<float>(_glowWidth), 0.0f}
                                      : Vec2{0.0f, 1.0f / static_cast<float>(_glowHeight)});
        FullScreen(*_blur);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _finalBuffer);
    glViewport(0, 0, _width, _height);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _resolveTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _glowTexture[0]);
    if (_samples > 1 && !_composite)
        _composite = std::make_unique<ShaderProgram>(RenderShaders::FullScreenVertex, RenderShaders::CompositeFragment, "composite");
    // Multisampling has already smoothed the edges of such a frame; a single-sampled one takes the
    // variant that smooths them in the shader.
    ShaderProgram& composite = _samples > 1 ? *_composite : *_compositeSmooth;
    composite.Use();
    composite.Set("uScene", 0);
    composite.Set("uGlow", 1);
    composite.Set("uTexel", Vec2{1.0f / static_cast<float>(_width), 1.0f / static_cast<float>(_height)});
    composite.Set("uGlowStrength", std::max(settings.GlowStrength, 0.0f));
    composite.Set("uVignette", std::clamp(settings.Vignette, 0.0f, 1.0f));
    FullScreen(composite);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

// Leaves plain alpha blending over the finished picture, with no depth test or culling, so
// overlays cover each other in the order they are drawn. It comes after PostPass, so they get no
// glow or vignette. The counter-clockwise winding set here is GL's default; the shadow and surface
// passes set their own again.
void RenderBackend::BeginOverlays() {
    glBindFramebuffer(GL_FRAMEBUFFER, _finalBuffer);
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
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The frame is shown at its own size from the window's lower left corner, without scaling.
    glViewport(0, 0, _width, _height);
    // Whatever an overlay left on.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _finalColor);
    _present->Use();
    _present->Set("uFrame", 0);
    glBindVertexArray(_emptyArray);
    // Drawn here and not through FullScreen, so showing the frame is not counted among the post
    // draws.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    _hasFrame = true;
}

// Reads the final texture and not the window, whose contents GL does not promise to keep. Before
// the first EndFrame, or with another context current, the image comes back empty.
Image RenderBackend::ReadPixels() const {
    Image image;
    if (!_hasFrame || _context != GlContext::Current()) return image;
    image.Width = _width;
    image.Height = _height;
    image.Pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4);
    std::vector<uint8_t> raw(image.Pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _finalBuffer);
    // Rows are taken without padding, as the copy below assumes: with an alignment of 8, a row of
    // 3 pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(_width) * 4;
    // Turns the picture over: in an image of height 4, row 0 comes from GL's row 3 and row 3 from
    // its row 0.
    for (int y = 0; y < _height; ++y)
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_height - 1 - y) * row),
                    row, image.Pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
    return image;
}

}  // namespace hw
