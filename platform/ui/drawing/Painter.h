#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/GeometryBuffer.h"
#include "platform/graphics/Shader.h"
#include "platform/ui/drawing/DrawList.h"

namespace Platform {

/// Puts a draw list into the window: one upload, and one draw call for each batch. A pixel costs at most one texture
/// look-up, since the rasteriser may well be the processor.
class Painter {
public:
    Painter();

    void Draw(const DrawList& list);

private:
    void Upload(const DrawList& list);
    Shader& ShaderFor(const Texture* picture);

    Shader mColorShader;
    Shader mPictureShader;
    Shader mGlyphShader;
    GeometryBuffer mGeometry;
    std::vector<DrawList::Vertex> mVertices;
    std::vector<uint32_t> mIndices;
};

} // namespace Platform
