#pragma once

#include <vector>

#include "base/map/HexMap.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Platform {
class Camera;
class Node;
} // namespace Platform

namespace Quarn {

/// Draws the tiles of a map as flat hexagons on the ground, each in its own colour, all in one draw. After `SetMap`,
/// `Refresh` lays the tiles out; until then there are none.
class HexMapRenderer {
public:
    Platform::AssetRef<Platform::Material> TileMaterial;
    /// One placement and one colour per tile, at index x + y * width.
    std::vector<Platform::Mat4> Matrices;
    std::vector<Platform::Vec4> Colors;
    /// Carries the colours to the draws.
    Platform::PropertyBlock MatProp;

    explicit HexMapRenderer(Platform::AssetRef<Platform::Material> tileMaterial);

    static Platform::AssetRef<Platform::Mesh> GenerateMesh(const HexMapTileSize& tileSize);

    const HexMap* Map() const { return mMap; }
    /// The map must live until another, or none, is set.
    HexMapRenderer& SetMap(const HexMap* map);
    /// Lays out white tiles in the parent's space, or (null) in the world.
    HexMapRenderer& Refresh(const Platform::Node* parent = nullptr);

    /// An `IndexError` for a position off the map.
    void SetColor(HexMapPos pos, Platform::Color color);
    void ResetColor();
    /// Lets the draws see what has been written to `Colors`.
    void DirtyColors();

    /// For this frame only, and for one camera or (null) for any.
    void Draw(Platform::Camera* camera = nullptr) const;

    void Dispose() { mTileMesh.reset(); }

private:
    static const bool mIsInstancing;

    const HexMap* mMap = nullptr;
    Platform::AssetRef<Platform::Mesh> mTileMesh;
};

} // namespace Quarn
