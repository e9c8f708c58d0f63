#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/drawing/Quad.h"

namespace Platform {

class Texture;

/// Where and how a group of quads reaches the screen.
struct Placement {
    Mapping ToScreen;
    /// In pixels.
    Box Clip;
    float Alpha = 1;
    /// Pixels to a unit where nothing is scaled, which is the size that texts return to after an animation.
    float RestingScale = 1;
    /// Adds light to what lies beneath instead of covering it.
    bool IsAdditive = false;
};

/// One frame's quads, sorted into as few batches as give the same picture as drawing them in order: a group joins an
/// earlier batch of its texture whenever nothing in a later one lies beneath it. Clipping cuts the quads themselves, so
/// it splits no batch. It needs no window, and allocates nothing once it has grown.
class DrawList {
public:
    struct Vertex {
        glm::vec2 Position;
        glm::vec2 Source;
        /// Premultiplied.
        Pixel Color;
    };

    struct Batch {
        /// Null for plain colour.
        const Texture* Picture = nullptr;
        bool IsOpaque = true;
        /// Four to a quad, around its edge.
        std::vector<Vertex> Vertices;
    };

    void Begin(glm::ivec2 screenSize);
    /// The texture must live until the list has been drawn.
    void Add(const Texture* picture, std::span<const Quad> quads, const Placement& placement);

    glm::ivec2 ScreenSize() const { return mScreenSize; }
    std::span<const Batch> Batches() const { return {mBatches.data(), mBatchCount}; }

private:
    Batch& ChooseBatch(const Texture* picture, const Box& bounds);

    glm::ivec2 mScreenSize{0};
    /// Those beyond `mBatchCount` are kept for their memory.
    std::vector<Batch> mBatches;
    size_t mBatchCount = 0;
    /// For each cell of a coarse grid over the screen, the last batch that draws there.
    std::vector<uint16_t> mTopBatches;
};

} // namespace Platform
