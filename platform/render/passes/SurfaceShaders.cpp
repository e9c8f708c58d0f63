/*
 * Builds the shaders for meshes from one vertex and one fragment source text. `Get` turns a set of
 * feature bits into a block of defines, and the `#if` blocks in both texts then keep just the code
 * which that set needs. The vertex stage does the lighting and passes it on in parts, so that the
 * fragment stage can still dim the sun's part by shadows and light maps. Finished shaders stay in
 * the map, so a set is built once per `SurfaceShaders`.
 */
#include "platform/render/passes/SurfaceShaders.h"

#include <array>

#include <fmt/core.h>

#include "platform/render/animation/Skeleton.h"

namespace Platform {
namespace {

/// In the order of the feature bits.
constexpr std::array FEATURE_NAMES{"SKINNED", "INSTANCED",    "DEPTH_ONLY", "LIT",         "TEXTURED",
                                   "FRAMED",  "LIGHT_MAPPED", "SHADOWED",   "SOFT_SHADOWS"};

// A vector times a `mat3x4` takes one dot product per stored row; w is 1 for positions and 0 for
// normals, which leaves the translation out. Bone 2 reads rows 6 to 8, and without skinning the
// index is 0. `INSTANCED` is tested first, so it wins over `SKINNED`. Light is split into `vBase`
// (sky and ground), `vSun` and `vAdded` (glow, rim, hit, fog), and parts that no later step needs
// apart are folded into `vBase`. `LIGHT_WRAP` lets sun reach slightly past the edge: a dot product
// of -0.1 becomes 0.065.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aTraits; // bone, team, glow, sun

// A placement is the three upper rows of its matrix.
#if INSTANCED
layout(location = 5) in vec4 aRowX;
layout(location = 6) in vec4 aRowY;
layout(location = 7) in vec4 aRowZ;
layout(location = 8) in vec4 aTint;
#elif SKINNED
uniform vec4 uRows[3 * MAX_BONES];
#else
uniform vec4 uRows[3];
#endif

uniform mat4 uViewProjection, uShadowMatrix;
uniform vec3 uEye, uToSun, uSunColor, uSkyColor, uGroundColor, uRimColor, uFogColor, uTeamColor;
uniform vec2 uFog, uUvOffset; // the fog's start and density
uniform vec4 uColor, uLightMapPlacement;
uniform float uHit, uRim, uShadowOffset;

out vec4 vBase;
out vec3 vSun, vAdded, vShadow;
out vec2 vUv, vLightMapUv;

const vec3 HIT_COLOR = vec3(1.0, 0.96, 0.88);
const float HIT_STRENGTH = 0.7;
const float LIGHT_WRAP = 0.15;

// It falls off steeply, or a figure in a melee would be pale all the time.
float HitShare() {
    return HIT_STRENGTH * uHit * uHit * uHit * uHit;
}

void main() {
#if INSTANCED
    mat3x4 placement = mat3x4(aRowX, aRowY, aRowZ);
    vec4 color = aColor * uColor * aTint;
#else
    int row = SKINNED * 3 * int(aTraits.x);
    mat3x4 placement = mat3x4(uRows[row], uRows[row + 1], uRows[row + 2]);
    vec4 color = aColor * uColor;
#endif
    vec3 position = vec4(aPosition, 1.0) * placement;
    gl_Position = uViewProjection * vec4(position, 1.0);

#if !DEPTH_ONLY
    vec4 traits = aTraits / 255.0;
    vec3 albedo = color.rgb * mix(vec3(1.0), uTeamColor, traits.y);
    vUv = aUv + uUvOffset;
#if LIT
    vec3 normal = normalize(vec4(aNormal, 0.0) * placement);
    vec3 toEye = uEye - position;
    float range = length(toEye);
    float grazing = 1.0 - clamp(dot(normal, toEye) / range, 0.0, 1.0);
    float fog = clamp((range - uFog.x) * uFog.y, 0.0, 1.0);
    float hit = HitShare();
    float kept = (1.0 - fog) * (1.0 - hit);
    vec3 reflected = albedo * (1.0 - traits.z) * kept;
    vec3 rim = uRimColor * (uRim * grazing * grazing * grazing);

    vBase = vec4(reflected * mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5), color.a);
    vSun = reflected * uSunColor * traits.w * max(mix(dot(normal, uToSun), 1.0, LIGHT_WRAP), 0.0);
    vAdded = (albedo * traits.z + rim) * kept + mix(HIT_COLOR * hit, uFogColor, fog);
    vLightMapUv = position.xz * uLightMapPlacement.xy + uLightMapPlacement.zw;
    // Sampled a little above the surface, or the surface would shadow itself.
    vShadow = (uShadowMatrix * vec4(position + (normal + uToSun) * uShadowOffset, 1.0)).xyz;
#if !LIGHT_MAPPED
    vBase.rgb += vAdded;
#if !SHADOWED
    vBase.rgb += vSun;
#endif
#endif
#else
    vBase = vec4(mix(albedo, HIT_COLOR, HitShare()), color.a);
#endif
#endif
}
)";

// Soft shadows average four samples on a small rotated cross, so three lit samples and a dark one
// give 0.75. They take effect only together with `SHADOWED` or `LIGHT_MAPPED`, as `Sunlight` is
// not called otherwise. A light map takes the smaller of shadow and baked sun, so that shade found
// in both is not applied twice; an indirect value of 0.5 leaves `vBase` as it is. Framed tiles
// have 0.16 of their alpha at the centre, or 0.46 in pure red. The colour is written multiplied by
// alpha, and `uCoverage` scales the written alpha alone.
constexpr const char* FRAGMENT_SOURCE = R"(
#if DEPTH_ONLY
void main() {}
#else
uniform sampler2D uMainTexture, uIndirectMap, uDirectMap;
uniform sampler2DShadow uShadowMap;
uniform vec4 uDirectChannel;
uniform float uShadowTexel, uCoverage;

in vec4 vBase;
in vec3 vSun, vAdded, vShadow;
in vec2 vUv, vLightMapUv;
out vec4 oColor;

float Sunlight() {
#if SOFT_SHADOWS
    vec3 across = vec3(1.1, 0.45, 0.0) * uShadowTexel;
    vec3 along = vec3(-across.y, across.x, 0.0);
    return 0.25 * (texture(uShadowMap, vShadow + across) + texture(uShadowMap, vShadow - across) +
                   texture(uShadowMap, vShadow + along) + texture(uShadowMap, vShadow - along));
#elif SHADOWED
    return texture(uShadowMap, vShadow);
#else
    return 1.0;
#endif
}

void main() {
    vec4 color = vBase;
#if LIGHT_MAPPED
    float sunlight = min(Sunlight(), dot(texture(uDirectMap, vLightMapUv), uDirectChannel));
    color.rgb = color.rgb * texture(uIndirectMap, vLightMapUv).rgb * 2.0 + vSun * sunlight + vAdded;
#elif SHADOWED
    color.rgb += vSun * Sunlight();
#endif
#if FRAMED
    vec2 fromCenter = abs(vUv * 2.0 - 1.0);
    float edge = max(fromCenter.x, fromCenter.y);
    float frame = 0.16 + 0.24 * smoothstep(0.4, 0.9, edge) + 0.5 * smoothstep(0.86, 0.89, edge);
    // A coloured tile is a highlight, so it is filled more strongly than a white one.
    float highlight = max(color.r, max(color.g, color.b)) - min(color.r, min(color.g, color.b));
    color.a *= min(frame + 0.3 * highlight, 1.0) * (1.0 - smoothstep(0.93, 0.96, edge));
#endif
    oColor = vec4(color.rgb, uCoverage) * color.a;
#if TEXTURED
    oColor *= texture(uMainTexture, vUv);
#endif
}
#endif
)";

} // namespace

// The returned reference stays good while other variants are added, because a `std::map` does not
// move its elements.
Shader& SurfaceShaders::Get(uint32_t features) {
    if (const auto known = mVariants.find(features); known != mVariants.end()) {
        return known->second;
    }
    std::string defines = fmt::format("#define MAX_BONES {}\n", MAX_BONES);
    // Each name is defined even when its bit is off, since the vertex source also uses `SKINNED`
    // as a number. Features 9, binary 1001, sets `SKINNED` and `LIT` to 1 and the rest to 0.
    for (size_t bit = 0; bit < FEATURE_NAMES.size(); ++bit) {
        defines += fmt::format("#define {} {}\n", FEATURE_NAMES[bit], features >> bit & 1);
    }
    // The shader is constructed inside the map; if its constructor throws, no entry is left
    // behind.
    return mVariants.try_emplace(features, VERTEX_SOURCE, FRAGMENT_SOURCE, defines).first->second;
}

} // namespace Platform
