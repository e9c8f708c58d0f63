#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/DeviceObject.h"

namespace Platform {

enum class EAttributeType : uint8_t {
    Float,
    /// 0..255 read as 0..1, as in a `Pixel`.
    UnitByte,
    /// 0..255 read as they are.
    Byte,
};

struct VertexAttribute {
    /// The shader's `layout(location = n)`.
    int Location = 0;
    int Components = 0;
    EAttributeType Type = EAttributeType::Float;
    size_t Offset = 0;
};

struct VertexLayout {
    size_t Stride = 0;
    std::vector<VertexAttribute> Attributes;
};

/// Indexed triangles on the device, drawn with the shader in use. Every draw counts in `Graphics::Statistics`.
class GeometryBuffer {
public:
    /// `instanceLayout` describes what `DrawInstanced` supplies once per copy.
    explicit GeometryBuffer(VertexLayout layout, VertexLayout instanceLayout = {});

    /// Replaces the content. It is cheap enough to do every frame.
    void Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices);
    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, std::span<const uint32_t> indices) {
        Upload(std::as_bytes(std::span(vertices)), indices);
    }
    /// False before the first upload, and after the window was replaced.
    bool IsUploaded() const { return mArray.Exists(); }

    void Draw() const { Draw(0, mIndexCount); }
    void Draw(size_t firstIndex, size_t indexCount) const;
    void DrawInstanced(std::span<const std::byte> instances);

private:
    VertexLayout mLayout;
    VertexLayout mInstanceLayout;
    size_t mIndexCount = 0;
    DeviceObject mArray{DeviceObject::EKind::VertexArray};
    DeviceObject mVertices{DeviceObject::EKind::Buffer};
    DeviceObject mIndices{DeviceObject::EKind::Buffer};
    DeviceObject mInstances{DeviceObject::EKind::Buffer};
};

} // namespace Platform
