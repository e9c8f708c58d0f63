/*
 * Keeps indexed triangles in device buffers and draws them once or in many copies. `Upload` has to
 * come before any draw in the current window: it builds the vertex array, which remembers the
 * attributes and the index buffer, so a draw needs to bind only that array. The buffer for
 * instances joins the same array on the first `DrawInstanced`.
 */
#include "platform/graphics/GeometryBuffer.h"

#include <utility>

#include <GLES3/gl3.h>

#include "platform/graphics/Graphics.h"

namespace Platform {
namespace {

constexpr size_t CORNERS = 3;

/// OpenGL takes offsets into buffers as pointers.
const void* AsOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

// The vertex array must be bound already, since it is what records the attributes. Each attribute
// also records the buffer bound at that moment, so the new buffer is bound before the loop.
void AttachNewBuffer(DeviceObject& buffer, const VertexLayout& layout, bool isPerInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Create());
    for (const VertexAttribute& attribute : layout.Attributes) {
        glEnableVertexAttribArray(attribute.Location);
        glVertexAttribPointer(attribute.Location, attribute.Components,
                              attribute.Type == EAttributeType::Float ? GL_FLOAT : GL_UNSIGNED_BYTE,
                              attribute.Type == EAttributeType::UnitByte, static_cast<GLsizei>(layout.Stride),
                              AsOffset(attribute.Offset));
        // With a divisor of 1 the attribute advances once per copy; with 0 it advances once per
        // vertex.
        glVertexAttribDivisor(attribute.Location, isPerInstance ? 1 : 0);
    }
}

void Fill(GLenum target, const DeviceObject& buffer, std::span<const std::byte> bytes, GLenum usage) {
    glBindBuffer(target, buffer.Name());
    glBufferData(target, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), usage);
}

} // namespace

GeometryBuffer::GeometryBuffer(VertexLayout layout, VertexLayout instanceLayout)
    : mLayout(std::move(layout)), mInstanceLayout(std::move(instanceLayout)) {}

void GeometryBuffer::Upload(std::span<const std::byte> vertices, std::span<const uint32_t> indices) {
    // What is uploaded a second time is likely to change again.
    const GLenum usage = IsUploaded() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    if (IsUploaded()) {
        glBindVertexArray(mArray.Name());
    } else {
        glBindVertexArray(mArray.Create());
        AttachNewBuffer(mVertices, mLayout, false);
        mIndices.Create();
        // Dropped so that the next `DrawInstanced` makes a new buffer and records its attributes
        // in the new vertex array.
        mInstances.Release();
    }
    Fill(GL_ARRAY_BUFFER, mVertices, vertices, usage);
    // The binding of the index buffer is part of the vertex array's state, so this must run while
    // `mArray` is bound.
    Fill(GL_ELEMENT_ARRAY_BUFFER, mIndices, std::as_bytes(indices), usage);
    mIndexCount = indices.size();
}

void GeometryBuffer::Draw(size_t firstIndex, size_t indexCount) const {
    if (indexCount == 0) {
        return;
    }
    glBindVertexArray(mArray.Name());
    // The start is given in bytes: a `firstIndex` of 6 becomes an offset of 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   AsOffset(firstIndex * sizeof(uint32_t)));
    Graphics::CountDraw(static_cast<int>(indexCount / CORNERS));
}

void GeometryBuffer::DrawInstanced(std::span<const std::byte> instances) {
    if (instances.empty() || mIndexCount == 0) {
        return;
    }
    glBindVertexArray(mArray.Name());
    if (!mInstances.Exists()) {
        AttachNewBuffer(mInstances, mInstanceLayout, true);
    }
    Fill(GL_ARRAY_BUFFER, mInstances, instances, GL_STREAM_DRAW);
    // The instance layout must have a stride above zero. With a stride of 32, 96 bytes make 3
    // copies.
    const size_t count = instances.size() / mInstanceLayout.Stride;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mIndexCount), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    // Three copies of a mesh with 36 indices count as one draw call and 36 triangles.
    Graphics::CountDraw(static_cast<int>(count * mIndexCount / CORNERS));
}

} // namespace Platform
