/*
 * Draws the batches of a `DrawList` in their order, since later ones may cover earlier ones.
 * `Upload` joins all vertices into one buffer in that same order, so `Draw` finds each batch by
 * adding up the index counts of those before it. The three shaders share their source and differ
 * in a define, and `ShaderFor` picks one by the batch's texture.
 */
#include "platform/ui/drawing/Painter.h"

#include <cstddef>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/text/GlyphCache.h"

namespace Platform {
namespace {

using Vertex = DrawList::Vertex;

constexpr uint32_t QUAD_VERTICES = 4;
constexpr uint32_t QUAD_INDICES = 6;

// Positions arrive in pixels and leave in the range from -1 to 1: on a screen 1280 wide, 640
// becomes 0. The colour can be flat because the four corners of a quad share it.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aSource;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vSource;
flat out vec4 vColor;
void main() {
    vSource = aSource;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The colour is premultiplied, so a glyph's coverage, read from the red channel, scales all four
// channels. The bias of -0.5 makes pictures sample a slightly sharper mipmap level.
constexpr const char* FRAGMENT_SOURCE = R"(
uniform sampler2D uPicture;
in vec2 vSource;
flat in vec4 vColor;
out vec4 oColor;
void main() {
#if defined(PICTURE)
    oColor = vColor * texture(uPicture, vSource, -0.5);
#elif defined(GLYPHS)
    oColor = vColor * texture(uPicture, vSource).r;
#else
    oColor = vColor;
#endif
}
)";

VertexLayout QuadLayout() {
    return {sizeof(Vertex),
            {{0, 2, EAttributeType::Float, offsetof(Vertex, Position)},
             {1, 2, EAttributeType::Float, offsetof(Vertex, Source)},
             {2, 4, EAttributeType::UnitByte, offsetof(Vertex, Color)}}};
}

size_t IndexCountOf(size_t vertexCount) {
    return vertexCount / QUAD_VERTICES * QUAD_INDICES;
}

} // namespace

Painter::Painter()
    : mColorShader(VERTEX_SOURCE, FRAGMENT_SOURCE),
      mPictureShader(VERTEX_SOURCE, FRAGMENT_SOURCE, "#define PICTURE\n"),
      mGlyphShader(VERTEX_SOURCE, FRAGMENT_SOURCE, "#define GLYPHS\n"),
      mGeometry(QuadLayout()) {}

void Painter::Draw(const DrawList& list) {
    if (list.Batches().empty()) {
        return;
    }
    Upload(list);
    Graphics::TargetWindow();
    size_t firstIndex = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        // An opaque batch has full alpha in each vertex and an opaque picture or none, so it can
        // skip blending and look the same.
        Graphics::Apply({.Blend = batch.IsOpaque ? EBlend::Opaque : EBlend::Premultiplied});
        Shader& shader = ShaderFor(batch.Picture);
        shader.Use();
        shader.Set("uScreenSize", glm::vec2(list.ScreenSize()));
        if (batch.Picture != nullptr) {
            batch.Picture->Bind();
        }
        const size_t indexCount = IndexCountOf(batch.Vertices.size());
        mGeometry.Draw(firstIndex, indexCount);
        firstIndex += indexCount;
    }
}

void Painter::Upload(const DrawList& list) {
    mVertices.clear();
    for (const DrawList::Batch& batch : list.Batches()) {
        mVertices.insert(mVertices.end(), batch.Vertices.begin(), batch.Vertices.end());
    }
    const size_t indexCount = IndexCountOf(mVertices.size());
    while (mIndices.size() < indexCount) {
        // Each quad becomes two triangles along one diagonal. With 12 indices present, the third
        // quad starts at vertex 8 and adds 8, 9, 10, 8, 10, 11. The pattern is the same in every
        // frame, so the indices are kept and only extended.
        const auto first = static_cast<uint32_t>(mIndices.size() / QUAD_INDICES * QUAD_VERTICES);
        mIndices.insert(mIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    mGeometry.Upload(mVertices, std::span(mIndices).first(indexCount));
}

Shader& Painter::ShaderFor(const Texture* picture) {
    if (picture == nullptr) {
        return mColorShader;
    }
    return picture == &GlyphCache::Sheet() ? mGlyphShader : mPictureShader;
}

} // namespace Platform
