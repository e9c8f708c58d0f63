#pragma once

#include "platform/assets/Asset.h"
#include "platform/graphics/GeometryBuffer.h"
#include "platform/render/Geometry.h"

namespace Platform {

/// What an instanced draw supplies for each copy of a mesh.
struct MeshInstance {
    /// The upper three rows of its matrix.
    glm::vec4 Rows[3];
    glm::vec4 Tint;
};

/// Geometry that can be drawn. It never changes, and it can be made without a window.
class Mesh final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "Mesh";

    /// A `FormatError` when an index or a bone lies out of range.
    explicit Mesh(Geometry geometry);

    static AssetRef<Mesh> Load(Quarn::ByteStream& payload, LoadContext& context);
    static void Store(Quarn::ByteStream& payload, const Geometry& geometry);

    const Geometry& GetGeometry() const { return mGeometry; }
    const Bounds& GetBounds() const { return mBounds; }
    /// Uploads the geometry if the device does not have it yet.
    GeometryBuffer& Buffer() const;

private:
    Geometry mGeometry;
    Bounds mBounds;
    mutable GeometryBuffer mBuffer;
};

} // namespace Platform
