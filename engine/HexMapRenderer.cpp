/*
 * Turns a hex map into one hexagon mesh, shared by all tiles, with a matrix and a colour for each
 * tile. SetMap builds the mesh and empties both lists, Refresh fills them from the map, and Draw
 * submits them. Colours travel to the draws through MatProp, which DirtyColors fills.
 */
#include "engine/HexMapRenderer.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/graphics/Graphics.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/Node.h"

namespace Quarn {

using Platform::AssetRef;
using Platform::Mat4;
using Platform::Mesh;
using Platform::Vec4;
using Platform::WorldRenderer;

namespace {

constexpr Vec4 WHITE(1);

} // namespace

const bool HexMapRenderer::mIsInstancing = Platform::Graphics::SupportsInstancing();

HexMapRenderer::HexMapRenderer(AssetRef<Platform::Material> tileMaterial) : TileMaterial(std::move(tileMaterial)) {}

AssetRef<Mesh> HexMapRenderer::GenerateMesh(const HexMapTileSize& tileSize) {
    const float outer = tileSize.Radius;
    const float inner = tileSize.InnerRadius;
    const auto vertex = [](float x, float z, float u, float v) {
        return Platform::Vertex{.Position = {x, 0, z}, .Uv = {u, v}};
    };
    // Vertex 0 is the centre and 1 to 6 go round the rim. Each index triple is a rim vertex, its
    // successor and the centre, so all six triangles face the same way; 6, 1, 0 closes the ring.
    auto mesh = std::make_shared<Mesh>(Platform::Geometry{
        .Vertices = {vertex(0, 0, 0.5F, 0.5F), vertex(0, -outer, 0.5F, 0), vertex(-inner, -outer / 2, 0, 0),
                     vertex(-inner, outer / 2, 0, 1), vertex(0, outer, 0.5F, 1), vertex(inner, outer / 2, 1, 1),
                     vertex(inner, -outer / 2, 1, 0)},
        .Indices = {1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 0, 5, 6, 0, 6, 1, 0}});
    mesh->SetName("HexMapRenderer");
    return mesh;
}

HexMapRenderer& HexMapRenderer::SetMap(const HexMap* map) {
    mMap = map;
    mTileMesh = map != nullptr ? GenerateMesh(map->TileSize) : nullptr;
    Matrices.clear();
    Colors.clear();
    // Or the new map would start out in the last one's colours.
    DirtyColors();
    return *this;
}

HexMapRenderer& HexMapRenderer::Refresh(const Platform::Node* parent) {
    if (mMap == nullptr) {
        throw InvalidOperationError("there is no map to lay out");
    }
    const Mat4 base = parent != nullptr ? parent->WorldMatrix() : Mat4(1);
    Matrices.assign(mMap->Tiles().size(), base);
    Colors.assign(Matrices.size(), WHITE);
    for (int32_t i = 0; i < std::ssize(Matrices); ++i) {
        const FVector2 center = mMap->MapToWorldPos(mMap->IndexToPos(i));
        // Replaces only the translation column: the tile keeps the rotation and scale of the base,
        // and its centre is carried through the base as a point, hence the 1.
        Matrices[i][3] = base * Vec4(center.X, 0, center.Y, 1);
    }
    return *this;
}

void HexMapRenderer::SetColor(HexMapPos pos, Platform::Color color) {
    // The size check catches a call between SetMap and Refresh, when the position is on the map
    // but Colors is still empty.
    if (mMap == nullptr || !mMap->IsValid(pos) || mMap->PosToIndex(pos) >= std::ssize(Colors)) {
        throw IndexError(fmt::format("there is no tile at ({}, {})", pos.X, pos.Y));
    }
    Colors[mMap->PosToIndex(pos)] = Platform::ToVec4(color);
    // Hands over the whole list for one tile. To change many tiles, write to Colors directly and
    // call DirtyColors once.
    DirtyColors();
}

void HexMapRenderer::ResetColor() {
    std::ranges::fill(Colors, WHITE);
    DirtyColors();
}

void HexMapRenderer::DirtyColors() {
    MatProp.SetVectors(Platform::Material::COLOR, Colors);
}

void HexMapRenderer::Draw(Platform::Camera* camera) const {
    if (mIsInstancing) {
        WorldRenderer::DrawInstanced(mTileMesh, TileMaterial, Matrices, MatProp, camera);
        return;
    }
    for (size_t i = 0; i < Matrices.size(); ++i) {
        // The index goes along because MatProp holds the colours of all the tiles.
        WorldRenderer::DrawMesh(mTileMesh, TileMaterial, Matrices[i], MatProp, i, camera);
    }
}

} // namespace Quarn
