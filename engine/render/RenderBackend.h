#pragma once
// The renderer's GL side: programs, the shadow map, the off-screen frame and the passes over
// a prepared list of draws. Made and used only while its GL context is current.

#include <memory>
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
};

struct FrameLights {
    static constexpr int MaxPoints = 8;
    bool HasSun = false;
    Vec3 SunDirection;  // the way the light travels
    Vec3 SunColor;      // colour times intensity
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

class RenderBackend {
public:
    RenderBackend();
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    uint64_t Context() const { return _context; }
    bool Valid() const;

    // Binds the off-screen frame (resized to width x height) and clears it.
    void BeginFrame(int width, int height, const Color& clear);
    // Depth of the casters as the sun sees them; returns the light's view-projection.
    Mat4 ShadowPass(const std::vector<DrawItem>& items, const Vec3& sunDirection, const Aabb& focus, int mapSize);
    void SurfacePass(const std::vector<DrawItem>& opaque, const std::vector<DrawItem>& transparent,
                     const FrameView& view, const FrameLights& lights, const Mat4& lightViewProjection,
                     const RenderSettings& settings);
    // State promised to overlay callbacks.
    void BeginOverlays();
    // Shows the off-screen frame in the window.
    void EndFrame();

    Image ReadPixels() const;
    bool HasFrame() const { return _hasFrame; }

    int DrawCalls() const { return _drawCalls; }

private:
    void Draw(const DrawItem& item);
    void EnsureTarget(int width, int height);
    void EnsureShadowMap(int size);
    void SetSurface(const DrawItem& item, const RenderSettings& settings, bool shadowsOn);

    uint64_t _context = 0;
    std::unique_ptr<ShaderProgram> _surface;
    std::unique_ptr<ShaderProgram> _shadow;
    std::shared_ptr<Texture> _white;
    unsigned _frameBuffer = 0, _colorBuffer = 0, _depthBuffer = 0;
    int _width = 0, _height = 0;
    unsigned _shadowFrameBuffer = 0, _shadowTexture = 0;
    int _shadowSize = 0;
    int _drawCalls = 0;
    bool _hasFrame = false;
};

}  // namespace hw
