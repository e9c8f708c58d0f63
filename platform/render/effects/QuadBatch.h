#pragma once

#include <array>
#include <vector>

#include <glm/fwd.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GeometryBuffer.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Shader.h"
#include "platform/render/effects/ParticleSheet.h"

namespace Platform {

/// Collects the unlit quads of a frame, in the order in which they blend, and draws each run of one texture at once.
class QuadBatch {
public:
    struct Corner {
        glm::vec3 Position;
        glm::vec2 Uv;
        /// From `Blend`.
        Pixel Color;
    };

    QuadBatch();

    /// A corner's colour: it covers what is behind it at glow 0, and only adds light at glow 1.
    static Pixel Blend(const glm::vec4& color, float glow);

    /// The texture's red channel is the coverage. It must live until `Draw`.
    void Add(const Texture& texture, const std::array<Corner, 4>& corners);
    /// `right` and `up` run from the centre to the middle of an edge.
    void Add(EParticleShape shape, const glm::vec3& center, const glm::vec3& right, const glm::vec3& up, Pixel color);

    /// Draws the quads and forgets them.
    void Draw(const glm::mat4& viewProjection, EDepth depth);

private:
    struct Run {
        const Texture* Source;
        size_t QuadCount;
    };

    std::vector<Corner> mCorners;
    std::vector<uint32_t> mIndices;
    std::vector<Run> mRuns;
    Shader mShader;
    GeometryBuffer mBuffer;
};

} // namespace Platform
