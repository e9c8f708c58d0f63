#pragma once

#include <cstdint>

namespace Platform {

/// Owns one OpenGL object. The object goes with the window that it was made in, and the handle then tests as absent,
/// so its holder may outlive windows: it makes the object again on its next use.
class DeviceObject {
public:
    enum class EKind : uint8_t { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    explicit DeviceObject(EKind kind) : mKind(kind) {}
    ~DeviceObject() { Release(); }
    DeviceObject(const DeviceObject&) = delete;
    DeviceObject& operator=(const DeviceObject&) = delete;

    bool Exists() const;
    /// Makes a fresh object in place of any earlier one; an `InvalidOperationError` without a window.
    uint32_t Create();
    void Release();
    uint32_t Name() const { return mName; }

private:
    EKind mKind;
    uint32_t mName = 0;
    uint32_t mContextId = 0;
};

} // namespace Platform
