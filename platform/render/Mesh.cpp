/*
 * Checks, stores and uploads mesh geometry. Vertices and indices travel as raw memory images, so
 * the layout of `Vertex` is also the format of the payload. Every mesh, loaded or built in code,
 * passes the checks in the constructor, and its geometry reaches the device only when `Buffer` is
 * first asked for.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/render/animation/Skeleton.h"
#include "serialization/ByteStream.h"

namespace Platform {
namespace {

// The fields fill the size exactly: 12 + 12 + 8 for the floats, then 4 colour bytes and 4 single
// ones.
static_assert(sizeof(Vertex) == 40, "padding would make bundles differ from run to run");

// Attribute 4 reads four bytes from `Bone` on and so also takes in `Team`, `Glow` and `Sun`, which
// must stay right behind it in that order.
VertexLayout LayoutOfVertices() {
    return {sizeof(Vertex),
            {{0, 3, EAttributeType::Float, offsetof(Vertex, Position)},
             {1, 3, EAttributeType::Float, offsetof(Vertex, Normal)},
             {2, 2, EAttributeType::Float, offsetof(Vertex, Uv)},
             {3, 4, EAttributeType::UnitByte, offsetof(Vertex, Color)},
             {4, 4, EAttributeType::Byte, offsetof(Vertex, Bone)}}};
}

// The locations carry on from the vertex attributes, which end at 4.
VertexLayout LayoutOfInstances() {
    return {sizeof(MeshInstance),
            {{5, 4, EAttributeType::Float, offsetof(MeshInstance, Rows[0])},
             {6, 4, EAttributeType::Float, offsetof(MeshInstance, Rows[1])},
             {7, 4, EAttributeType::Float, offsetof(MeshInstance, Rows[2])},
             {8, 4, EAttributeType::Float, offsetof(MeshInstance, Tint)}}};
}

/// Draws are sorted by distance, and a position that is no number has no place in that order.
bool IsSound(const Vertex& vertex) {
    // One infinite or NaN coordinate makes the sum infinite or NaN, so a single test covers all
    // three.
    return vertex.Bone < MAX_BONES && std::isfinite(vertex.Position.x + vertex.Position.y + vertex.Position.z);
}

template <class T>
std::vector<T> ReadImages(Quarn::ByteStream& payload) {
    std::vector<T> values(payload.ReadLength(sizeof(T)));
    // Copying bytes into the vector spares the payload from having to be aligned for `T`.
    std::ranges::copy(payload.ReadBytes(values.size() * sizeof(T)), reinterpret_cast<uint8_t*>(values.data()));
    return values;
}

template <class T>
void PushImages(Quarn::ByteStream& payload, const std::vector<T>& values) {
    payload.PushLength(values.size());
    payload.CopyFrom({reinterpret_cast<const uint8_t*>(values.data()), values.size() * sizeof(T)});
}

} // namespace

// The bounds are measured from the member, not from the moved-from parameter, which relies on
// `mGeometry` being declared before `mBounds`.
Mesh::Mesh(Geometry geometry)
    : mGeometry(std::move(geometry)), mBounds(mGeometry.Measure()), mBuffer(LayoutOfVertices(), LayoutOfInstances()) {
    const auto isVertex = [&](uint32_t index) { return index < mGeometry.Vertices.size(); };
    if (mGeometry.Indices.size() % 3 != 0 || !std::ranges::all_of(mGeometry.Indices, isVertex) ||
        !std::ranges::all_of(mGeometry.Vertices, IsSound)) {
        throw Quarn::FormatError("damaged mesh");
    }
}

// Reads in the order in which `Store` writes: vertices, then indices.
AssetRef<Mesh> Mesh::Load(Quarn::ByteStream& payload, LoadContext&) {
    Geometry geometry;
    geometry.Vertices = ReadImages<Vertex>(payload);
    geometry.Indices = ReadImages<uint32_t>(payload);
    return std::make_shared<Mesh>(std::move(geometry));
}

void Mesh::Store(Quarn::ByteStream& payload, const Geometry& geometry) {
    PushImages(payload, geometry.Vertices);
    PushImages(payload, geometry.Indices);
}

GeometryBuffer& Mesh::Buffer() const {
    // Waiting until now lets a mesh be made without a window; the buffer is mutable for this.
    if (!mBuffer.IsUploaded()) {
        mBuffer.Upload(mGeometry.Vertices, mGeometry.Indices);
    }
    return mBuffer;
}

} // namespace Platform
