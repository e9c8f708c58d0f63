/*
 * Gathers quads on the CPU and draws them with one upload and one draw call per run of the same
 * texture. Both forms of Add end in the same three lists, and Draw empties these once it has
 * drawn. Colours are premultiplied, so covering and glowing quads share one blend state and can be
 * mixed freely in order.
 */
#include "platform/render/effects/QuadBatch.h"

#include <glm/mat4x4.hpp>

#include "platform/graphics/Texture.h"
#include "platform/render/Geometry.h"

namespace Platform {
namespace {

// Two triangles that share the diagonal from corner 0 to 2, so corners must be given in order
// round the quad.
constexpr std::array<uint32_t, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};

constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

constexpr const char* FRAGMENT_SOURCE = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv).r;
}
)";

} // namespace

QuadBatch::QuadBatch()
    : mShader(VERTEX_SOURCE, FRAGMENT_SOURCE),
      mBuffer({sizeof(Corner),
               {{0, 3, EAttributeType::Float, offsetof(Corner, Position)},
                {1, 2, EAttributeType::Float, offsetof(Corner, Uv)},
                {2, 4, EAttributeType::UnitByte, offsetof(Corner, Color)}}}) {}

Pixel QuadBatch::Blend(const glm::vec4& color, float glow) {
    // An orange (1, 0.5, 0) at alpha 0.5 and glow 0.6 becomes (0.5, 0.25, 0) with alpha 0.2: all
    // its light is added, but only a fifth of the background is taken away.
    return ToPixel(glm::vec4(glm::vec3(color), 1 - glow) * color.a);
}

void QuadBatch::Add(const Texture& texture, const std::array<Corner, 4>& corners) {
    // Only the last run can grow. Textures A, B, A make three runs, because merging the outer two
    // would change the blending order.
    if (mRuns.empty() || mRuns.back().Source != &texture) {
        mRuns.push_back({&texture, 0});
    }
    ++mRuns.back().QuadCount;
    for (const uint32_t index : QUAD_INDICES) {
        // Relies on the corners being appended after this loop, so that the size is still the
        // index of the new quad's first corner.
        mIndices.push_back(static_cast<uint32_t>(mCorners.size()) + index);
    }
    mCorners.insert(mCorners.end(), corners.begin(), corners.end());
}

void QuadBatch::Add(EParticleShape shape, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up,
                    Pixel color) {
    const auto corner = [&](float x, float y) {
        return Corner{center + right * x + up * y, ParticleSheet::Uv(shape, {x, y}), color};
    };
    Add(ParticleSheet::Get(), {corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1)});
}

void QuadBatch::Draw(const glm::mat4& viewProjection, EDepth depth) {
    if (mRuns.empty()) {
        return;
    }
    Graphics::Apply({EBlend::Premultiplied, depth});
    mShader.Use();
    mShader.Set("uViewProjection", viewProjection);
    mBuffer.Upload(mCorners, mIndices);
    size_t firstIndex = 0;
    for (const Run& run : mRuns) {
        run.Source->Bind();
        mBuffer.Draw(firstIndex, run.QuadCount * QUAD_INDICES.size());
        // Runs lie one after another in the index buffer, six indices to a quad.
        firstIndex += run.QuadCount * QUAD_INDICES.size();
    }
    mCorners.clear();
    mIndices.clear();
    mRuns.clear();
}

} // namespace Platform
