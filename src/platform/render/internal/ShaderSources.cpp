/*
 * Holds the GLSL text of the renderer's programs as raw string constants, so an error in it shows
 * up only when a program is built. Vertex and fragment texts pair up by the names of their out and
 * in variables, such as vWorldPos and vUv, and a rename has to be made on both sides. The
 * standard, water, sky and particle fragments call functions that kCommon defines, so kCommon must
 * come before them in the assembled source. Lit, water and sky colours are computed in linear
 * light and leave through ToneMap, while the unlit, particle and 2D texts write their colours
 * unchanged.
 */
#include "platform/render/internal/ShaderSources.h"

namespace platform::shaders {

// LinearDepth undoes the perspective depth curve: with clip planes 0.1 and 100, d = 0 gives 20 /
// 200 = 0.1 and d = 1 gives 20 / 0.2 = 100. SkyColor clamps before pow, whose result is undefined
// for a negative base. ApplyFog blends towards the sky seen along viewDir, which points away from
// the camera; its huge sharpness leaves practically only the wide glow of the sun. Density 0.01 at
// distance 100 gives 1 - exp(-1), about 63% fog. ToneMap clamps because its curve tends to 2.51 /
// 2.43, slightly above 1.
const char* const kCommon = R"(
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;    // linear, times intensity
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uFogDensity;
uniform float uExposure;
uniform vec2 uNearFar;     // the camera's clip planes

// Eye distance of a depth-buffer value.
float LinearDepth(float d) {
  float z = d * 2.0 - 1.0;
  return 2.0 * uNearFar.x * uNearFar.y / (uNearFar.y + uNearFar.x - z * (uNearFar.y - uNearFar.x));
}

vec3 SkyColor(vec3 dir, float sunSharpness) {
  float y = dir.y;
  vec3 sky = y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(y, 0.0, 1.0), 0.55))
                     : mix(uSkyHorizon, uSkyGround, pow(clamp(-y, 0.0, 1.0), 0.35));
  float sun = max(dot(dir, uSunDir), 0.0);
  sky += uSunColor * (pow(sun, sunSharpness) * 4.0 + pow(sun, 8.0) * 0.12);
  return sky;
}

vec3 ApplyFog(vec3 color, float distance, vec3 viewDir) {
  float fog = 1.0 - exp(-uFogDensity * distance);
  return mix(color, SkyColor(viewDir, 1.0e6) * 0.95, clamp(fog, 0.0, 1.0));
}

vec3 ToneMap(vec3 c) {
  c *= uExposure;
  c = (c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14);  // filmic curve
  return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
}
)";

// The matrix aModel fills locations 8 to 11, one per column. With SKINNED the joint matrices
// replace it, so they must already include the object's place in the world, the weights should add
// up to 1, and joint indices must stay below 64. WATER moves vertices after the model transform,
// so waves run on across neighbouring meshes; the factors 0.6 and 0.4 keep the shift within
// uWaveHeight. Normals use the inverse transpose to stay perpendicular under uneven scale, which
// needs an invertible matrix, while tangents lie in the surface and take the model matrix itself.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent;
#ifdef SKINNED
layout(location = 4) in ivec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uJointMatrices[64];
#endif
layout(location = 8) in mat4 aModel;
uniform mat4 uViewProj;
uniform float uTime;
uniform float uWaveHeight;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTangent;
void main() {
  mat4 model = aModel;
#ifdef SKINNED
  model = aWeights.x * uJointMatrices[aJoints.x] + aWeights.y * uJointMatrices[aJoints.y] +
          aWeights.z * uJointMatrices[aJoints.z] + aWeights.w * uJointMatrices[aJoints.w];
#endif
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef WATER
  world.y += uWaveHeight * (sin(world.x * 0.35 + uTime * 1.3) * 0.6 + sin(world.z * 0.53 - uTime * 1.1) * 0.4);
#endif
  mat3 normalMatrix = transpose(inverse(mat3(model)));
  vWorldPos = world.xyz;
  vNormal = normalize(normalMatrix * aNormal);
  vTangent = vec4(normalize(mat3(model) * aTangent.xyz), aTangent.w);
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// ShadowFactor takes the first cascade that ends beyond the pixel: with ends at 10 and 30, depth
// 12 picks index 1. Its nine taps form a 3x3 grid, and shadows fade out over the last 15% of the
// shadow distance. Light falloff reaches zero at the range, which must not be zero; at half range
// it is (1 - 0.0625) squared, about 0.88, before the distance term. A spot's inner cosine must
// exceed its outer one for smoothstep. Points with p.w <= 0 lie behind a projector and would
// otherwise be mirrored into its beam. Fog comes after emission, so glowing surfaces fade too.
const char* const kStandardFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTangent;
out vec4 fragColor;

uniform vec4 uColor;          // linear base colour, alpha
uniform float uGlossiness;
uniform float uMetallic;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform sampler2D uNormalMap;
uniform sampler2D uMetalGlossMap;
uniform sampler2D uOcclusionMap;
uniform sampler2D uEmissionMap;
uniform int uHasNormalMap;
uniform vec3 uCameraPos;

uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, w range
uniform vec4 uLightColor[8];  // rgb linear times intensity, w: 0 point, 1 spot
uniform vec4 uLightDir[8];    // xyz spot direction, w cos(outer half angle)
uniform float uLightInner[8]; // cos(inner half angle)

uniform int uProjectorCount;
uniform mat4 uProjectorMatrix[4];
uniform vec4 uProjectorColor[4];  // linear rgb times intensity
uniform vec4 uProjectorPos[4];    // xyz position, w far distance

uniform sampler2DShadow uShadowMap;
uniform int uCascadeCount;
uniform mat4 uShadowMatrix[4];
uniform vec4 uCascadeFar;        // view distance where each cascade ends
uniform float uShadowTexel;
uniform vec3 uCameraForward;

const float PI = 3.14159265;

// Built only into the variant drawn while shadows are on: the software rasterizer runs both
// sides of a branch, so an unused nine-tap lookup would still cost every pixel.
float ShadowFactor(vec3 n) {
#ifndef SHADOWS
  return 1.0;
#else
  if (uCascadeCount == 0) return 1.0;
  float depth = dot(vWorldPos - uCameraPos, uCameraForward);
  int cascade = -1;
  for (int i = 0; i < 4; ++i) {
    if (i < uCascadeCount && depth < uCascadeFar[i]) { cascade = i; break; }
  }
  // Pixels beyond the last cascade take no taps. A count, not a branch: the software rasterizer
  // leaves a loop once no pixel of the block it shades has a turn left, so blocks wholly beyond
  // the shadow distance skip the nine taps.
  int taps = cascade < 0 ? 0 : 9;
  int slice = max(cascade, 0);
  vec3 offsetPos = vWorldPos + n * (0.02 + 0.02 * float(slice));
  vec4 p = uShadowMatrix[slice] * vec4(offsetPos, 1.0);
  vec3 s = p.xyz / p.w;
  float lit = 0.0;
  for (int i = 0; i < taps; ++i) {
    vec2 offset = vec2(float(i % 3 - 1), float(i / 3 - 1));
    lit += texture(uShadowMap, vec3(s.xy + offset * uShadowTexel, s.z - 0.0015));
  }
  if (cascade < 0) return 1.0;
  lit /= 9.0;
  float fade = smoothstep(0.85, 1.0, depth / uCascadeFar[uCascadeCount - 1]);
  return mix(lit, 1.0, fade);
#endif
}

float DistributionGGX(float nh, float roughness) {
  float a = roughness * roughness;
  float a2 = a * a;
  float d = nh * nh * (a2 - 1.0) + 1.0;
  return a2 / (PI * d * d + 1e-5);
}

float GeometrySmith(float nv, float nl, float roughness) {
  float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
  return (nv / (nv * (1.0 - k) + k)) * (nl / (nl * (1.0 - k) + k));
}

vec3 Brdf(vec3 n, vec3 v, vec3 l, vec3 albedo, float metallic, float roughness, vec3 f0) {
  vec3 h = normalize(v + l);
  float nl = max(dot(n, l), 0.0);
  float nv = max(dot(n, v), 1e-4);
  float nh = max(dot(n, h), 0.0);
  vec3 f = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
  vec3 specular = DistributionGGX(nh, roughness) * GeometrySmith(nv, nl, roughness) * f / (4.0 * nv * nl + 1e-4);
  vec3 diffuse = (1.0 - f) * (1.0 - metallic) * albedo / PI;
  return (diffuse + specular) * nl;
}

void main() {
  vec4 baseTex = texture(uMainTex, vUv);
  vec3 albedo = uColor.rgb * baseTex.rgb;
  float alpha = uColor.a * baseTex.a;
  vec4 mg = texture(uMetalGlossMap, vUv);       // glTF: g roughness, b metallic (white when absent)
  float roughness = clamp((1.0 - uGlossiness) * mg.g, 0.04, 1.0);
  float metallic = clamp(uMetallic * mg.b, 0.0, 1.0);
  float occlusion = texture(uOcclusionMap, vUv).r;

  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  if (uHasNormalMap == 1) {
    vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    vec3 b = cross(n, t) * vTangent.w;
    vec3 tn = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    n = normalize(t * tn.x + b * tn.y + n * tn.z);
  }
  vec3 toCamera = uCameraPos - vWorldPos;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  vec3 f0 = mix(vec3(0.04), albedo, metallic);

  vec3 color = Brdf(n, v, uSunDir, albedo, metallic, roughness, f0) * uSunColor * ShadowFactor(n);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 d = uLightPos[i].xyz - vWorldPos;
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float range = uLightPos[i].w;
    float falloff = clamp(1.0 - pow(dist / range, 4.0), 0.0, 1.0);
    float attenuation = falloff * falloff / (dist * dist + 1.0);
    if (uLightColor[i].w > 0.5) {
      float c = dot(-l, normalize(uLightDir[i].xyz));
      attenuation *= smoothstep(uLightDir[i].w, uLightInner[i], c);
    }
    color += Brdf(n, v, l, albedo, metallic, roughness, f0) * uLightColor[i].rgb * attenuation;
  }
  for (int i = 0; i < 4; ++i) {
    if (i >= uProjectorCount) break;
    vec4 p = uProjectorMatrix[i] * vec4(vWorldPos, 1.0);
    if (p.w <= 0.0) continue;
    vec3 ndc = p.xyz / p.w;
    if (abs(ndc.x) > 1.0 || abs(ndc.y) > 1.0 || ndc.z < -1.0 || ndc.z > 1.0) continue;
    vec3 d = uProjectorPos[i].xyz - vWorldPos;
    float dist = length(d);
    float beam = 1.0 - smoothstep(0.55, 1.0, length(ndc.xy));
    float facing = max(dot(n, d / max(dist, 1e-4)), 0.0);
    float reach = clamp(1.0 - dist / uProjectorPos[i].w, 0.0, 1.0);
    color += albedo * uProjectorColor[i].rgb * beam * facing * reach;
  }

  // Ambient: sky from above, ground bounce from below, and the sky mirrored in glossy surfaces.
  vec3 ambient = mix(uSkyGround * 0.6, uSkyTop * 0.8 + uSkyHorizon * 0.2, n.y * 0.5 + 0.5);
  vec3 r = reflect(-v, n);
  float nv = max(dot(n, v), 0.0);
  vec3 fr = f0 + (max(vec3(1.0 - roughness), f0) - f0) * pow(1.0 - nv, 5.0);
  vec3 reflection = mix(SkyColor(r, 400.0), mix(uSkyHorizon, uSkyTop, 0.5), roughness * roughness);
  if (r.y < 0.0) reflection = mix(reflection, uSkyGround * 0.5, smoothstep(0.0, -0.2, r.y) * 0.6);
  color += (ambient * albedo * (1.0 - metallic) * (1.0 - fr) + reflection * fr * (1.0 - roughness * 0.7)) *
           occlusion;
  color += uEmission * texture(uEmissionMap, vUv).rgb;
  color = ApplyFog(color, distance, -v);
  fragColor = vec4(ToneMap(color), alpha);
}
)";

// Neither light, fog nor tone mapping is applied, so this text does not need kCommon. The unused
// inputs mirror the outputs of kMeshVertex.
const char* const kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTangent;
out vec4 fragColor;
uniform vec4 uColor;  // sRGB: unlit colours reach the screen as given
uniform sampler2D uMainTex;
void main() {
  fragColor = uColor * texture(uMainTex, vUv);
}
)";

// Thickness estimates the water under a pixel from two linear depths, scaled by how steeply the
// camera looks down: scene 12, surface 10 and v.y 0.5 give 1, which moves the body colour 1 -
// exp(-0.9), about 59%, towards the deep tint. The depth texture must therefore come from the same
// camera, without the water in it, and uScreenSize must match the target. Foam is strongest at
// thickness 0 and needs a positive uFoamWidth, but the last alpha factor still fades the shoreline
// to nothing. Reflections are folded upwards so that they never pick the ground colour.
const char* const kWaterFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTangent;
out vec4 fragColor;
uniform vec4 uColor;            // linear deep-water tint
uniform vec3 uCameraPos;
uniform float uTime;
uniform sampler2D uSceneDepth;  // the opaque scene's depth
uniform vec2 uScreenSize;
uniform float uFoamWidth;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Surface slope from a few travelling wave trains and two scrolling noise layers.
vec3 WaterNormal(vec2 p) {
  vec2 g = vec2(0.0);
  vec2 dirs[4] = vec2[4](vec2(1.0, 0.2), vec2(-0.4, 1.0), vec2(0.7, -0.7), vec2(-0.9, -0.3));
  float freqs[4] = float[4](0.9, 1.7, 3.1, 5.3);
  for (int i = 0; i < 4; ++i) {
    vec2 d = normalize(dirs[i]);
    float phase = dot(d, p) * freqs[i] + uTime * (1.2 + float(i) * 0.45);
    g += d * cos(phase) * 0.06 / (1.0 + float(i) * 0.5);
  }
  float e = 0.15;
  vec2 q = p * 1.7 + vec2(uTime * 0.25, uTime * 0.18);
  float n0 = Noise(q);
  g += vec2(Noise(q + vec2(e, 0.0)) - n0, Noise(q + vec2(0.0, e)) - n0) * 0.9;
  return normalize(vec3(-g.x, 1.0, -g.y));
}

void main() {
  vec3 n = WaterNormal(vWorldPos.xz);
  vec3 toCamera = uCameraPos - vWorldPos;
  float distance = length(toCamera);
  vec3 v = toCamera / max(distance, 1e-4);
  float fresnel = 0.02 + 0.98 * pow(1.0 - max(dot(n, v), 0.0), 5.0);
  vec3 r = reflect(-v, n);
  r.y = abs(r.y);
  vec3 reflection = SkyColor(r, 900.0);

  vec2 screenUv = gl_FragCoord.xy / uScreenSize;
  float sceneDepth = LinearDepth(texture(uSceneDepth, screenUv).r);
  float surfaceDepth = LinearDepth(gl_FragCoord.z);
  float thickness = max(sceneDepth - surfaceDepth, 0.0) * max(v.y, 0.15);
  vec3 shallow = uColor.rgb * 2.2 + vec3(0.05, 0.12, 0.1);
  vec3 body = mix(shallow, uColor.rgb, 1.0 - exp(-thickness * 0.9));
  float diffuse = max(dot(n, uSunDir), 0.0) * 0.35 + 0.25;
  vec3 color = mix(body * (uSunColor * diffuse + uSkyTop * 0.4), reflection, fresnel);
  vec3 h = normalize(v + uSunDir);
  color += uSunColor * pow(max(dot(n, h), 0.0), 600.0) * 6.0;

  float foamNoise = Noise(vWorldPos.xz * 3.0 + vec2(uTime * 0.4, -uTime * 0.3));
  float foam = (1.0 - smoothstep(0.0, uFoamWidth, thickness)) * smoothstep(0.25, 0.65, foamNoise + 0.3);
  color = mix(color, vec3(0.9, 0.95, 0.95) * (uSunColor * 0.4 + 0.5), foam);
  float alpha = clamp(mix(0.55, 0.97, 1.0 - exp(-thickness * 1.5)) + fresnel * 0.3 + foam, 0.0, 1.0);
  alpha *= smoothstep(0.0, 0.05, thickness);  // no hard edge where the surface meets the shore
  color = ApplyFog(color, distance, -v);
  fragColor = vec4(ToneMap(color), alpha);
}
)";

// The body is empty because the rasterizer writes depth by itself. No texture is read, so a
// transparent texel casts the same shadow as an opaque one.
const char* const kShadowFragment = R"(
void main() {}
)";

// Needs no vertex buffer: gl_VertexID 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a
// triangle that covers the whole screen without a diagonal seam. Since z equals w, the depth is
// exactly that of the far plane, so against a buffer cleared to 1 the depth test must accept equal
// values.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel at the near and the far plane and subtracts the two points, which cancels
// the camera position, so the matrix may keep its translation. Each point must be divided by its
// own w before the subtraction. The sharpness 1500 draws a tighter sun than the mirrored skies,
// which use 400 and 900.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProj;
void main() {
  vec4 nearP = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 farP = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(farP.xyz / farP.w - nearP.xyz / nearP.w);
  fragColor = vec4(ToneMap(SkyColor(dir, 1500.0)), 1.0);
}
)";

// There is no model matrix, so positions must arrive in world space. Position and texture
// coordinates keep the locations they have in kMeshVertex, and colour sits at 6, clear of the
// skinning inputs at 4 and 5.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// The fade runs over half a unit of eye distance: a sprite 0.25 in front of the scene keeps half
// its alpha, and one behind the scene gets none. Only alpha is scaled, so the blend mode has to
// use source alpha for the fade to show.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;            // sRGB tint of the material
uniform sampler2D uSceneDepth;
uniform vec2 uScreenSize;
void main() {
  vec4 c = vColor * uColor * texture(uMainTex, vUv);
  float scene = LinearDepth(texture(uSceneDepth, gl_FragCoord.xy / uScreenSize).r);
  float self = LinearDepth(gl_FragCoord.z);
  c.a *= clamp((scene - self) * 2.0, 0.0, 1.0);  // soft where the sprite meets geometry
  fragColor = c;
}
)";

// Texture coordinates sit at location 1 and colour at 2, unlike in the mesh and particle layouts,
// so their vertex setups cannot be exchanged. The units of aPosition are whatever uProjection maps
// to clip space.
const char* const k2DVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Coverage takes only the red channel and multiplies it into alpha, leaving the vertex colour as
// it is: alpha 0.5 with red 0.5 gives 0.25. A mode other than 0 or 1 also ends up there.
const char* const k2DFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0 colour, 1 texture times colour, 2 coverage
void main() {
  if (uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = vColor * texture(uTexture, vUv);
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

}  // namespace platform::shaders
