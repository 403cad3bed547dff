#include "engine/render/RenderShaders.h"

namespace hw::RenderShaders {

const char* const SurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const SurfaceFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uSpecular;
uniform float uShininess;
uniform int uHasSun;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
out vec4 fragColor;

float SunVisibility() {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel, p.z - 0.0015));
    return lit / 9.0;
}

void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    if (uHasSun == 1) {
        vec3 l = -uSunDirection;
        float ndl = max(dot(n, l), 0.0);
        float visible = uReceiveShadows == 1 ? mix(1.0, SunVisibility(), uShadowStrength) : 1.0;
        diffuse += uSunColor * ndl * visible;
        if (ndl > 0.0) specular += uSunColor * pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * visible;
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        float fade = clamp(1.0 - d / uPointRange[i], 0.0, 1.0);
        fade *= fade;
        vec3 l = toLight / max(d, 0.0001);
        float ndl = max(dot(n, l), 0.0);
        diffuse += uPointColor[i] * ndl * fade;
        if (ndl > 0.0) specular += uPointColor[i] * pow(max(dot(n, normalize(l + v)), 0.0), uShininess) * fade;
    }
    fragColor = vec4(base.rgb * diffuse + specular * uSpecular, base.a);
}
)";

const char* const ShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const ShadowFragment = R"(#version 330 core
void main() {}
)";

}  // namespace hw::RenderShaders
