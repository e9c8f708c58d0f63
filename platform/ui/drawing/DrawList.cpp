/*
 * Collects a frame's quads as vertices in pixels, grouped by texture. `Begin` must open each
 * frame, since it empties the batches and sizes the grid that `ChooseBatch` reads. `Add` drops a
 * group that is out of sight, picks one batch for the rest, cuts the quads where the clip or the
 * screen edge crosses the group, and appends them with their final colour.
 */
#include "platform/ui/drawing/DrawList.h"

#include <algorithm>

#include "platform/graphics/Texture.h"

namespace Platform {
namespace {

constexpr glm::ivec2 GRID_SIZE{128, 72};

// With an `Alpha` of 0.5, a colour alpha of 128 gives a cover of 0.251, so a channel of 200
// becomes 50 and the alpha 64. Additive colour keeps its channels but gets alpha 0, so that
// blending does not dim what lies beneath.
Pixel Premultiplied(Pixel color, const Placement& placement) {
    const float cover = placement.Alpha * static_cast<float>(color.A) / UINT8_MAX;
    const auto scaled = [&](uint8_t channel) {
        return static_cast<uint8_t>(static_cast<float>(channel) * cover + 0.5F);
    };
    return {scaled(color.R), scaled(color.G), scaled(color.B), scaled(placement.IsAdditive ? 0 : UINT8_MAX)};
}

void Append(DrawList::Batch& batch, const Quad& quad, const Placement& placement) {
    const Pixel color = Premultiplied(quad.Color, placement);
    const Mapping& toScreen = placement.ToScreen;
    const Box& area = quad.Area;
    const Box& source = quad.Source;
    batch.IsOpaque &= color.A == UINT8_MAX;
    batch.Vertices.insert(batch.Vertices.end(),
                          {{toScreen.Point(area.Min), source.Min, color},
                           {toScreen.Point({area.Min.x, area.Max.y}), {source.Min.x, source.Max.y}, color},
                           {toScreen.Point(area.Max), source.Max, color},
                           {toScreen.Point({area.Max.x, area.Min.y}), {source.Max.x, source.Min.y}, color}});
}

} // namespace

void DrawList::Begin(glm::ivec2 screenSize) {
    mScreenSize = screenSize;
    mBatchCount = 0;
    // Zero also stands for an empty cell. That does no harm, as a group with nothing beneath it
    // may join any batch from the first on.
    mTopBatches.assign(static_cast<size_t>(GRID_SIZE.x) * GRID_SIZE.y, 0);
}

void DrawList::Add(const Texture* picture, std::span<const Quad> quads, const Placement& placement) {
    if (quads.empty()) {
        return;
    }
    Box area = quads.front().Area;
    for (const Quad& quad : quads) {
        area = area.Union(quad.Area);
    }
    const Box bounds = placement.ToScreen.Bounds(area);
    const Box visible = bounds.Intersection(placement.Clip).Intersection({{0, 0}, mScreenSize});
    if (visible.IsEmpty()) {
        return;
    }

    Batch& batch = ChooseBatch(picture, visible);
    const bool needsCutting = visible.Min != bounds.Min || visible.Max != bounds.Max;
    // A turned quad is cut by the box around the clip, which is exact only for an upright one.
    const Box window = needsCutting ? placement.ToScreen.Inverse().Bounds(visible) : area;
    for (const Quad& quad : quads) {
        const Quad shown = needsCutting ? quad.Cut(window) : quad;
        if (!shown.Area.IsEmpty()) {
            Append(batch, shown, placement);
        }
    }
}

// The search starts at the highest batch beneath the group, because joining an earlier one would
// draw it under what it should cover. If batch 0 has picture A and batch 1 picture B, more of A
// goes into batch 0 where only A lies beneath, but opens batch 2 where it touches a cell of B.
// Coarse cells can cost a batch, but not the order.
DrawList::Batch& DrawList::ChooseBatch(const Texture* picture, const Box& bounds) {
    const glm::vec2 cellsPerPixel = glm::vec2(GRID_SIZE) / glm::vec2(mScreenSize);
    // Bounds that reach the far edge of the screen would give column 128, one past the last, so
    // they are held at 127.
    const glm::ivec2 first = glm::min(glm::ivec2(bounds.Min * cellsPerPixel), GRID_SIZE - 1);
    const glm::ivec2 last = glm::min(glm::ivec2(bounds.Max * cellsPerPixel), GRID_SIZE - 1);
    const auto cellsOf = [&](int row) {
        return std::span(mTopBatches).subspan(row * GRID_SIZE.x + first.x, last.x - first.x + 1);
    };

    uint16_t index = 0;
    for (int row = first.y; row <= last.y; ++row) {
        for (const uint16_t beneath : cellsOf(row)) {
            index = std::max(index, beneath);
        }
    }
    while (index < mBatchCount && mBatches[index].Picture != picture) {
        ++index;
    }
    for (int row = first.y; row <= last.y; ++row) {
        std::ranges::fill(cellsOf(row), index);
    }

    if (index == mBatchCount) {
        // The list never shrinks here, so spare batches keep their vertex memory for later frames.
        mBatches.resize(std::max(mBatches.size(), ++mBatchCount));
        Batch& batch = mBatches[index];
        batch.Picture = picture;
        batch.IsOpaque = picture == nullptr || picture->IsOpaque();
        batch.Vertices.clear();
    }
    return mBatches[index];
}

} // namespace Platform
