#pragma once
// The renderer's GL side: programs, the shadow map, the off-screen frames and the passes over
// a prepared list of draws. Made and used only while its GL context is current.
//
// Frames: the scene is drawn into a multisampled frame (or a plain one where the context has
// no multisampling), resolved into a texture whose alpha is the glow; the post pass spreads
// the glow at a quarter of the size and composes the picture (edge smoothing where there was
// no multisampling, the glow, the vignette) into the final frame, which overlays draw on,
// ReadPixels reads and EndFrame shows.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Aabb.h"
#include "engine/render/Image.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"

namespace hw {

class Material;
class ShaderProgram;
class Texture;

struct DrawItem {
    const Mesh* Geometry = nullptr;
    SubMesh Range;
    Mat4 Model;
    const Material* Surface = nullptr;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    Aabb WorldBounds;
    // A renderer's own small draw, which the renderer may join with others (DynamicBatching).
    bool Joinable = false;
    // The part matrices of a mesh of rigid parts: a run of the frame's part list.
    int PartsFirst = 0;
    int PartsCount = 0;
};

struct FrameLights {
    static constexpr int MaxPoints = 8;
    bool HasSun = false;
    Vec3 SunDirection;  // the way the light travels
    Vec3 SunColor;      // colour times intensity, as seen
    bool SunShadows = false;
    float ShadowStrength = 0;
    int PointCount = 0;
    Vec3 PointPosition[MaxPoints];
    Vec3 PointColor[MaxPoints];
    float PointRange[MaxPoints] = {};
};

struct FrameView {
    Mat4 View;
    Mat4 Projection;
    Vec3 CameraPosition;
    Vec3 CameraForward;
};

// One corner of a particle's quad, in world space.
struct ParticleVertex {
    Vec3 Position;
    Vec2 Corner;  // -1..1 across the quad
    Color Tint;
    float Shape = 0;
};

class RenderBackend {
public:
    // Draws of the post pass in every frame with a camera.
    static constexpr int PostDraws = 4;

    RenderBackend();
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    uint64_t Context() const { return _context; }
    bool Valid() const;
    // Samples per pixel of the scene frame (1 when it is not multisampled).
    int Samples() const { return _samples; }

    // Binds the scene frame (resized to width x height, with `samples` asked) and clears it.
    void BeginFrame(int width, int height, int samples, const Color& clear);
    // The context rasterizes in software (llvmpipe and the like).
    bool Software() const { return _software; }
    // Depth of the casters as the sun sees them; returns the light's view-projection.
    Mat4 ShadowPass(const std::vector<DrawItem>& items, const std::vector<Mat4>& parts, const Vec3& sunDirection,
                    const Aabb& focus, int mapSize);
    void SurfacePass(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                     const std::vector<Mat4>& parts, const FrameView& view, const FrameLights& lights,
                     const Mat4& lightViewProjection, const RenderSettings& settings);
    // Alpha-blended particles, then additive ones over them; each list is triangles, three vertices each.
    void ParticlePass(const std::vector<ParticleVertex>& additive, const std::vector<ParticleVertex>& blended,
                      const FrameView& view);
    // Resolves the scene frame and composes the final one from it.
    void PostPass(const RenderSettings& settings);
    // State promised to overlay callbacks.
    void BeginOverlays();
    // Shows the final frame in the window.
    void EndFrame();

    Image ReadPixels() const;
    bool HasFrame() const { return _hasFrame; }

    int DrawCalls() const { return _drawCalls; }
    int PostDrawCalls() const { return _postDrawCalls; }

private:
    void Draw(const DrawItem& item);
    void EnsureTargets(int width, int height, int samples);
    void ReleaseTargets();
    void EnsureShadowMap(int size);
    // What every surface program of one pass is given.
    struct SurfaceFrame {
        const FrameView* View = nullptr;
        const FrameLights* Lights = nullptr;
        const Mat4* LightViewProjection = nullptr;
        const RenderSettings* Settings = nullptr;
        bool Shadows = false;
    };
    // A surface program for one kind of draw (see RenderShaders.h), built when first drawn.
    struct SurfaceProgram {
        std::unique_ptr<ShaderProgram> Program;
        uint64_t Frame = 0;  // the pass whose uniforms it holds
        uint32_t Lights = 0; // the point lights it holds, as bits of the frame's list
    };
    static constexpr unsigned LitKey = 1, SunKey = 2, ShadowsKey = 4, SideTextureKey = 8, BlendedKey = 16;
    SurfaceProgram& Surface(unsigned key);
    void SetSurface(const DrawItem& item, const std::vector<Mat4>& parts, const SurfaceFrame& frame);
    void SetParts(ShaderProgram& program, const DrawItem& item, const std::vector<Mat4>& parts);
    void DrawParticles(const std::vector<ParticleVertex>& vertices);
    void FullScreen(ShaderProgram& program);

    uint64_t _context = 0;
    std::unordered_map<unsigned, SurfaceProgram> _surfaces;
    ShaderProgram* _baseSurface = nullptr;
    ShaderProgram* _surfaceInUse = nullptr;
    uint64_t _pass = 0;
    std::unique_ptr<ShaderProgram> _shadow;
    std::unique_ptr<ShaderProgram> _particles;
    std::unique_ptr<ShaderProgram> _downsample;
    std::unique_ptr<ShaderProgram> _blur;
    std::unique_ptr<ShaderProgram> _composite;
    std::unique_ptr<ShaderProgram> _compositeSmooth;
    std::unique_ptr<ShaderProgram> _present;
    std::shared_ptr<Texture> _white;
    int _maxSamples = 0;
    bool _software = false;
    int _samples = 1;
    int _width = 0, _height = 0;
    // The scene frame: multisampled renderbuffers, or the resolve texture itself.
    unsigned _sceneBuffer = 0, _sceneColor = 0, _sceneDepth = 0;
    unsigned _resolveBuffer = 0, _resolveTexture = 0;
    unsigned _glowBuffer[2] = {0, 0}, _glowTexture[2] = {0, 0};
    int _glowWidth = 0, _glowHeight = 0;
    unsigned _finalBuffer = 0, _finalColor = 0;  // the final frame and its texture
    unsigned _shadowFrameBuffer = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    unsigned _emptyArray = 0;
    unsigned _particleArray = 0, _particleBuffer = 0;
    int _drawCalls = 0;
    int _postDrawCalls = 0;
    bool _hasFrame = false;
};

}  // namespace hw
