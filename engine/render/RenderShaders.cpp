/*
 * Holds the GLSL text for drawing a frame, from surfaces, shadows and particles to the post pass.
 * Surface programs write a display colour with the glow in alpha on opaque draws; the downsample
 * multiplies the two, the blur spreads the product, the composite adds it back over the scene and
 * the present program copies the result out. Surface and shadow vertices share one part-matrix
 * function, so a moving part and its shadow stay together. Attribute locations and uniform names
 * are a contract with the code that sets up vertex arrays and uniforms, so both sides must change
 * together.
 */
#include "engine/render/RenderShaders.h"

namespace hw::RenderShaders {

// Shared by the surface and shadow programs: a vertex of a rigid part follows its part's matrix.
#define HW_PARTS_GLSL                                      \
    "uniform int uPartCount;\n"                            \
    "uniform mat4 uParts[24];\n"                           \
    "mat4 PartMatrix(float part) {\n"                      \
    "    if (uPartCount == 0) return mat4(1.0);\n"         \
    "    int i = clamp(int(part + 0.5), 0, uPartCount - 1);\n" \
    "    return uParts[i];\n"                              \
    "}\n"

// The surface programs are built per kind of draw from these sources with defines after the
// version line (see RenderBackend): LIT, SUN, SHADOWS, SIDE_TEXTURE, BLENDED and POINT_COUNT.
// A software rasterizer runs both sides of every branch, so what a draw does not need is left
// out of its program rather than skipped by a uniform.
const char* const SurfaceVertex = "#version 330 core\n"
                                  "layout(location = 0) in vec3 aPosition;\n"
                                  "layout(location = 1) in vec3 aNormal;\n"
                                  "layout(location = 2) in vec2 aUv;\n"
                                  "layout(location = 3) in vec4 aColor;\n"
                                  "layout(location = 4) in float aPart;\n" HW_PARTS_GLSL R"(
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
uniform int uWorldUv;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
#ifdef SHADOWS
out vec4 vLightPosition;
#endif
void main() {
    mat4 part = PartMatrix(aPart);
    vec4 world = uModel * (part * vec4(aPosition, 1.0));
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * (mat3(part) * aNormal);
    vec3 n = normalize(vNormal);
    bool upright = abs(n.y) < 0.5;
    vec2 uv = aUv;
    if (uWorldUv == 1) {
        if (!upright) uv = world.xz;
        else uv = abs(n.x) > abs(n.z) ? vec2(world.z * sign(n.x), world.y) : vec2(-world.x * sign(n.z), world.y);
    }
    vUv = uv * uUvTransform.xy + uUvTransform.zw;
#ifdef SHADOWS
    vLightPosition = uLightViewProjection * world;
#endif
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// The vertex colour's alpha is glow, not opacity: opaque surfaces write the clamped glow as alpha,
// blended ones write their real alpha. Unlit surfaces skip exposure and tone mapping and get just
// the fog, which is mixed in after the conversion to display colours. In ToneMap a linear grey of
// 1.0 loses 0.04, and its peak of 0.96 becomes 1 - 0.0576 / 0.44, about 0.87. Points outside the
// shadow map count as lit, and the 0.0015 taken off the depth keeps a surface from shadowing
// itself. The POINT_COUNT guards are needed because GLSL has no arrays of size zero.
const char* const SurfaceFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
#ifdef SHADOWS
in vec4 vLightPosition;
#endif
uniform vec4 uColor;
#ifdef SIDE_TEXTURE
// Layer 0 for faces that look up or down, layer 1 for upright ones: one read either way.
uniform sampler2DArray uLayers;
#else
uniform sampler2D uTexture;
#endif
uniform float uEmission;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uShadowStrength;
uniform float uShadowBlur;
uniform sampler2DShadow uShadowMap;
#if POINT_COUNT > 0
uniform vec3 uPointPosition[POINT_COUNT];
uniform vec3 uPointColor[POINT_COUNT];
uniform float uPointRange[POINT_COUNT];
#endif
uniform float uExposure;
uniform vec3 uFogColor;
uniform float uFogTop;
uniform float uFogDepth;
out vec4 fragColor;

// Gamma 2 for 2.2: the difference does not show, and a square root costs far less than a power.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToDisplay(vec3 c) { return sqrt(max(c, vec3(0.0))); }

// Keeps colours up to about 0.76 as they are and rolls brighter ones off towards white
// without shifting their hue.
vec3 ToneMap(vec3 color) {
    const float startCompression = 0.76;
    const float desaturation = 0.15;
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak < startCompression) return color;
    const float d = 1.0 - startCompression;
    float newPeak = 1.0 - d * d / (peak + d - startCompression);
    color *= newPeak / peak;
    float g = 1.0 - 1.0 / (desaturation * (peak - newPeak) + 1.0);
    return mix(color, vec3(newPeak), g);
}

#ifdef SHADOWS
// Two reads of the hardware's own 2x2 comparison, a little apart along a diagonal: each read is
// a good share of a pixel's cost in a software rasterizer, and on a map of 1024 texels two give
// about the soft edge that five gave on a finer one.
float SunVisibility() {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    vec2 o = vec2(0.5 * uShadowBlur);
    float z = p.z - 0.0015;
    return 0.5 * (texture(uShadowMap, vec3(p.xy - o, z)) + texture(uShadowMap, vec3(p.xy + o, z)));
}
#endif

vec3 Fog(vec3 display) {
    if (uFogDepth <= 0.0) return display;
    float f = clamp((uFogTop - vWorldPosition.y) / uFogDepth, 0.0, 1.0);
    return mix(display, uFogColor, f);
}

void main() {
#ifdef SIDE_TEXTURE
    // Told by the normal, as the vertex shader tells it for world-space coordinates, rather than
    // by an input of its own: the side-textured programs then take the same inputs as the
    // others, and a software GL sets their triangles up with the same code.
    bool upright = abs(normalize(vNormal).y) < 0.5;
    vec4 texel = texture(uLayers, vec3(vUv, upright ? 1.0 : 0.0));
#else
    vec4 texel = texture(uTexture, vUv);
#endif
    vec4 base = uColor * vec4(vColor.rgb, 1.0) * texel;
#ifdef BLENDED
    float glow = max(uEmission, vColor.a);
    float alpha = base.a;
#else
    // On opaque surfaces the texture's alpha says where the emission is.
    float glow = max(uEmission * texel.a, vColor.a);
    float alpha = clamp(glow, 0.0, 1.0);
#endif
#ifndef LIT
    fragColor = vec4(Fog(base.rgb), alpha);
#else
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient * (0.75 + 0.25 * n.y);
    vec3 specular = vec3(0.0);
#ifdef SUN
    vec3 l = -uSunDirection;
    float ndl = max(dot(n, l), 0.0);
#ifdef SHADOWS
    float visible = mix(1.0, SunVisibility(), uShadowStrength);
#else
    float visible = 1.0;
#endif
    diffuse += uSunColor * ndl * visible;
    if (ndl > 0.0) specular += uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * visible;
#endif
#if POINT_COUNT > 0
    for (int i = 0; i < POINT_COUNT; ++i) {
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        fade *= fade;
        vec3 l = toLight / max(d, 0.0001);
        float ndl = max(dot(n, l), 0.0);
        diffuse += uPointColor[i] * ndl * fade;
        if (ndl > 0.0) specular += uPointColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * fade;
    }
#endif
    vec3 light = albedo * diffuse + specular * uSpecular + albedo * glow * 2.0;
    vec3 shown = ToDisplay(ToneMap(light * uExposure));
    fragColor = vec4(Fog(shown), alpha);
#endif
}
)";

// Applies the part matrix, then the model, then the light's view-projection, the same chain that
// gives the surface program its vLightPosition; if one changed alone, shadows would come away from
// their casters. It reads just locations 0 and 4, numbered as in the surface program, so the same
// vertex arrays can feed both. PartMatrix rounds the part number, so 1.9999 still picks matrix 2,
// and clamps it to the parts in use; a count of 0 means no parts and gives the identity.
const char* const ShadowVertex = "#version 330 core\n"
                                 "layout(location = 0) in vec3 aPosition;\n"
                                 "layout(location = 4) in float aPart;\n" HW_PARTS_GLSL R"(
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * (PartMatrix(aPart) * vec4(aPosition, 1.0));
}
)";

// Nothing is written here because the depth test stores the fragment's depth by itself. No texture
// is read either, so a caster's shadow has the outline of its geometry whatever its texture's
// alpha says.
const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

// Positions arrive in world space with the quad already turned to the camera, so there is no model
// matrix. The corner is interpolated from -1 to 1 across the quad to give the fragment shader its
// distance from the middle, while the shape has the same value at all the corners and so stays
// constant.
const char* const ParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vShape;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const ParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in float vShape;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    float a;
    if (vShape < 0.5) {
        a = max(0.0, 1.0 - r2);
        a *= a;
    } else if (vShape < 1.5) {
        a = max(0.0, 1.0 - r2);
    } else {
        vec2 q = abs(vCorner);
        float star = max(0.0, 1.0 - 8.0 * q.x * q.y - 0.6 * (q.x + q.y));
        a = star * star + max(0.0, 1.0 - 4.0 * r2) * 0.6;
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Makes one triangle out of the vertex number alone, with no attributes: vertices 0, 1 and 2 give
// p as (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and (-1,3). The part inside the
// screen is exactly the whole frame, with vUv running from 0 to 1, and there is no diagonal seam
// as with two triangles. It must be drawn as three vertices, and a core profile still wants a
// vertex array bound.
const char* const FullScreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Each read is weighted by its own alpha, so a pixel without glow adds nothing however bright it
// is. With a target a quarter of the size, linear filtering and uSourceTexel set to one source
// texel, each read lands where four texels meet, so the four reads take in the whole 4x4 block and
// small glowing spots do not flicker as they move.
const char* const GlowDownsampleFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
out vec4 fragColor;
vec3 Glowing(vec2 uv) {
    vec4 c = texture(uSource, uv);
    return c.rgb * c.a;
}
void main() {
    vec2 o = uSourceTexel;
    vec3 sum = Glowing(vUv + vec2(-o.x, -o.y)) + Glowing(vUv + vec2(o.x, -o.y)) +
               Glowing(vUv + vec2(-o.x, o.y)) + Glowing(vUv + vec2(o.x, o.y));
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Blurs along one axis per draw, the one uStep points along, so a round halo takes two draws, one
// across and one down. The weights add up to 1 (0.227 + 2 * 0.316 + 2 * 0.070), which keeps the
// brightness. The odd offsets rely on linear filtering and a uStep of one texel: at 1.3846 a read
// mixes 0.615 of the first neighbour with 0.385 of the second, two taps for the price of one.
const char* const BlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
    // Nine gaussian taps through five bilinear reads.
    vec3 sum = texture(uSource, vUv).rgb * 0.2270270;
    sum += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    sum += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    sum += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    fragColor = vec4(sum, 1.0);
}
)";

// The scene is fetched by pixel position, so the target must have the scene's size, while the
// smaller glow is stretched through vUv. Smoothing starts at a luma contrast of 0.05, or an eighth
// of the brightest neighbour if that is more, so at luma 1 it takes 0.125; flatter places return
// early. The blur direction is held to 2 texels, and three quarters of the blurred colour is mixed
// in. The glow goes on before the vignette, so halos darken with the picture. In a corner the
// vignette term is about 0.998, so a uVignette of 0.5 leaves half the light there.
const char* const CompositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;
uniform vec2 uTexel;
uniform float uGlowStrength;
uniform float uVignette;
out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

// Where no multisampling is to be had: blends across the steepest luma edge. The pixel and its
// four neighbours are read as texels: a filtered read at a texel's centre gives the same colour
// at several times the cost in a software rasterizer.
vec3 SmoothEdges() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uScene, 0) - 1;
    vec3 m = texelFetch(uScene, at, 0).rgb;
    float lm = Luma(m);
    float ln = Luma(texelFetch(uScene, ivec2(at.x, min(at.y + 1, last.y)), 0).rgb);
    float ls = Luma(texelFetch(uScene, ivec2(at.x, max(at.y - 1, 0)), 0).rgb);
    float le = Luma(texelFetch(uScene, ivec2(min(at.x + 1, last.x), at.y), 0).rgb);
    float lw = Luma(texelFetch(uScene, ivec2(max(at.x - 1, 0), at.y), 0).rgb);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    if (hi - lo < max(0.05, hi * 0.125)) return m;
    // Along the edge, across the luma gradient.
    vec2 dir = vec2(ls - ln, lw - le);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + 0.05);
    dir = clamp(dir * scale, -2.0, 2.0) * uTexel;
    vec3 a = 0.5 * (texture(uScene, vUv + dir * (-1.0 / 6.0)).rgb + texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    return mix(m, a, 0.75);
}

void main() {
#ifdef SMOOTH_EDGES
    vec3 color = SmoothEdges();
#else
    vec3 color = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
    color += texture(uGlow, vUv).rgb * uGlowStrength;
    vec2 d = vUv - 0.5;
    float edge = smoothstep(0.25, 0.75, length(d * vec2(1.0, 0.8)) * 1.15);
    color *= 1.0 - uVignette * edge;
    fragColor = vec4(color, 1.0);
}
)";

// The frame already holds finished display colours, so no curve is applied here; a second one
// would change the picture.
const char* const PresentFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uFrame;
out vec4 fragColor;
void main() {
    fragColor = texture(uFrame, vUv);
}
)";

}  // namespace hw::RenderShaders
