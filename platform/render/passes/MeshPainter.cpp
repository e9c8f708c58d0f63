/*
 * Draws the meshes of a frame in two passes that share shaders and the way placements are sent.
 * DrawShadows must run first in each frame: it fits the shadow map round the casters and decides
 * mHasShadows, on which the shader choice, the frame settings and the binding of the map in Draw
 * all depend. Draw keeps the order of the span it gets, picks a shader variant per mesh, and sends
 * frame settings only when the variant changes.
 */
#include "platform/render/passes/MeshPainter.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Quality.h"
#include "platform/render/animation/Skeleton.h"

namespace Platform {
namespace {

enum ETextureUnit : uint8_t { MAIN_UNIT, INDIRECT_UNIT, DIRECT_UNIT, SHADOW_UNIT };

/// The shadow map's width changes in steps of this many units, and is never less than the smallest, so that shadows
/// do not shimmer as figures move.
constexpr float SHADOW_WIDTH_STEP = 4;
constexpr float SMALLEST_SHADOW_WIDTH = 16;
// Counted in texels, so the offset grows with the map: 16 units over 1024 texels give 2 / 64 of a
// unit.
constexpr float SHADOW_OFFSET_TEXELS = 2;

Vec3 Rgb(Color color) {
    return ToVec4(color);
}

uint32_t PlacementFeatures(const MeshDraw& draw) {
    return (draw.IsSkinned ? SURFACE_SKINNED : 0) | (draw.Instances.empty() ? 0 : SURFACE_INSTANCED);
}

void Issue(Shader& shader, const MeshDraw& draw) {
    if (!draw.Instances.empty()) {
        draw.Shape->Buffer().DrawInstanced(std::as_bytes(draw.Instances));
        return;
    }
    // Holds at most MAX_BONES placements, and the loop below does not check.
    std::array<Vec4, 3 * MAX_BONES> rows;
    size_t count = 0;
    for (const Mat4& matrix : draw.Placements) {
        for (int row = 0; row < 3; ++row) {
            // glm indexes by column first, so this gathers rows. The fourth row of a placement is
            // (0, 0, 0, 1) and is not sent.
            rows[count++] = {matrix[0][row], matrix[1][row], matrix[2][row], matrix[3][row]};
        }
    }
    shader.Set("uRows", std::span(rows).first(count));
    draw.Shape->Buffer().Draw();
}

void SetSurface(Shader& shader, const MeshDraw& draw) {
    const Material& material = *draw.Look;
    shader.Set("uColor", ToVec4(material.GetColor(Material::COLOR)) * draw.Tint);
    shader.Set("uTeamColor", Rgb(material.GetColor(Material::TEAM)));
    shader.Set("uHit", material.GetFloat(Material::HIT));
    shader.Set("uRim", material.GetFloat(Material::RIM));
    // Under premultiplied blending, a coverage of 0 leaves all of the background, so the colour is
    // only added.
    shader.Set("uCoverage", material.Kind == EMaterialKind::Additive ? 0.0F : 1.0F);
    // Without a texture nothing is bound, and FeaturesOf leaves SURFACE_TEXTURED out to match.
    if (const AssetRef<Texture>& texture = material.GetTexture(Material::MAIN_TEXTURE)) {
        texture->Bind(MAIN_UNIT);
    }
    shader.Set("uUvOffset", material.GetTextureOffset(Material::MAIN_TEXTURE));
    if (draw.Baked != nullptr) {
        draw.Baked->Indirect->Bind(INDIRECT_UNIT);
        draw.Baked->Direct->Bind(DIRECT_UNIT);
        shader.Set("uLightMapPlacement", draw.LightMapScaleOffset);
    }
}

} // namespace

void MeshPainter::DrawShadows(std::span<const MeshDraw> draws, const FrameView& view) {
    const int side = Quality::Current().ShadowMapSize;
    // Only the direction matters, so the eye stays at the origin. The up vector changes to x when
    // the sun is nearly along z, since a parallel one would leave the view without a sideways
    // axis.
    const Mat4 toLight =
        glm::lookAtLH(Vec3(0), -view.ToSun, std::abs(view.ToSun.z) < 0.9F ? Vec3(0, 0, 1) : Vec3(1, 0, 0));
    Bounds casters;
    for (const MeshDraw& draw : draws) {
        if (draw.CastsShadows) {
            casters.Include(draw.Extent.Transformed(toLight));
        }
    }
    mHasShadows = side > 0 && !casters.IsEmpty();
    if (!mHasShadows) {
        return;
    }

    // Whatever lies beside the map reads its edge, so a margin there must stay clear.
    const float steps = std::ceil(std::max(casters.Size().x, casters.Size().y) / SHADOW_WIDTH_STEP + 0.25F);
    const float width = std::max(steps * SHADOW_WIDTH_STEP, SMALLEST_SHADOW_WIDTH);
    mShadowTexelWidth = width / static_cast<float>(side);
    // Snapping the corner to whole texels keeps the texel grid fixed in the world as the casters
    // move; otherwise shadow edges would crawl.
    const Vec2 corner = glm::floor((Vec2(casters.Center()) - width / 2) / mShadowTexelWidth) * mShadowTexelWidth;
    const Mat4 viewProjection =
        glm::orthoLH_NO(corner.x, corner.x + width, corner.y, corner.y + width, casters.Min.z - 1, casters.Max.z + 1) *
        toLight;
    // Halving and adding a half takes clip space, -1 to 1 in all three axes, to the 0 to 1 of
    // texture coordinates and stored depth.
    mShadowMatrix = ComposeTransform(Vec3(0.5F), NO_ROTATION, Vec3(0.5F)) * viewProjection;

    // The map stays the render target afterwards, so the caller has to choose another before Draw.
    mShadowMap.Begin(side);
    Graphics::Apply({EBlend::Opaque, EDepth::TestAndWrite, true});
    for (const MeshDraw& draw : draws) {
        if (draw.CastsShadows) {
            // Depth needs no material, so casters differ only in how they are placed.
            Shader& shader = mShaders.Get(PlacementFeatures(draw) | SURFACE_DEPTH_ONLY);
            shader.Use();
            shader.Set("uViewProjection", viewProjection);
            Issue(shader, draw);
        }
    }
}

uint32_t MeshPainter::FeaturesOf(const MeshDraw& draw) const {
    uint32_t features = PlacementFeatures(draw);
    features |= draw.Look->GetTexture(Material::MAIN_TEXTURE) ? SURFACE_TEXTURED : 0;
    features |= draw.Look->Kind == EMaterialKind::Framed ? SURFACE_FRAMED : 0;
    // Light maps and shadows belong to lit materials only, so other kinds ignore them and need
    // fewer variants.
    if (draw.Look->Kind == EMaterialKind::Lit) {
        features |= SURFACE_LIT | (draw.Baked != nullptr ? SURFACE_LIGHT_MAPPED : 0);
        if (mHasShadows && draw.ReceivesShadows) {
            features |= SURFACE_SHADOWED | (Quality::Current().HasSoftShadows ? SURFACE_SOFT_SHADOWS : 0);
        }
    }
    return features;
}

void MeshPainter::SetFrame(Shader& shader, const FrameView& view) const {
    const Light& light = *view.Lighting;
    shader.Set("uViewProjection", view.ViewProjection);
    shader.Set("uEye", view.Eye);
    shader.Set("uToSun", view.ToSun);
    shader.Set("uSunColor", Rgb(light.SunColor));
    shader.Set("uSkyColor", Rgb(light.SkyColor));
    shader.Set("uGroundColor", Rgb(light.GroundColor));
    shader.Set("uRimColor", Rgb(light.RimColor));
    shader.Set("uFogColor", Rgb(light.FogColor));
    // The start of the fog and one over its length, so the shader can multiply: a range of 20 to
    // 60 gives (20, 0.025). A length below 1 counts as 1, which also avoids dividing by zero.
    shader.Set("uFog", Vec2(light.FogRange.x, 1 / std::max(light.FogRange.y - light.FogRange.x, 1.0F)));
    // A column of the identity matrix picks one channel by a dot product: channel 2 gives (0, 0,
    // 1, 0).
    shader.Set("uDirectChannel", Mat4(1)[std::clamp(light.Baking.OcclusionMaskChannel, 0, 3)]);
    shader.Set("uIndirectMap", INDIRECT_UNIT);
    shader.Set("uDirectMap", DIRECT_UNIT);
    shader.Set("uShadowMap", SHADOW_UNIT);
    if (mHasShadows) {
        shader.Set("uShadowMatrix", mShadowMatrix);
        shader.Set("uShadowOffset", mShadowTexelWidth * SHADOW_OFFSET_TEXELS);
        shader.Set("uShadowTexel", 1 / static_cast<float>(Quality::Current().ShadowMapSize));
    }
}

void MeshPainter::Draw(std::span<const MeshDraw> draws, const FrameView& view) {
    if (mHasShadows) {
        mShadowMap.Bind(SHADOW_UNIT);
    }
    const Shader* current = nullptr;
    for (const MeshDraw& draw : draws) {
        Shader& shader = mShaders.Get(FeaturesOf(draw));
        // Uniforms stay with their program, so neighbouring draws with the same variant need the
        // frame settings once.
        if (&shader != std::exchange(current, &shader)) {
            shader.Use();
            SetFrame(shader, view);
        }
        // Blended surfaces are tested against depth but do not write it, so they cannot hide what
        // is drawn after them.
        Graphics::Apply(draw.Look->IsBlended() ? DrawState{EBlend::Premultiplied, EDepth::Test, true}
                                               : DrawState{EBlend::Opaque, EDepth::TestAndWrite, true});
        SetSurface(shader, draw);
        Issue(shader, draw);
    }
}

} // namespace Platform
