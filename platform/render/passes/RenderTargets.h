#pragma once

#include <glm/vec2.hpp>

#include "platform/graphics/DeviceObject.h"

namespace Platform {

/// A square depth texture that shaders compare against.
class DepthTarget {
public:
    /// Clears it, and sends the draws that follow there.
    void Begin(int side);
    void Bind(int unit) const;

private:
    int mSide = 0;
    DeviceObject mFramebuffer{DeviceObject::EKind::Framebuffer};
    DeviceObject mTexture{DeviceObject::EKind::Texture};
};

/// Colour and depth with several samples per pixel, which smooths the edges of what is drawn into it.
class MultisampleTarget {
public:
    /// Sends the draws that follow here.
    void Begin(glm::ivec2 size, int samples);
    /// Copies the smoothed picture to the window, and sends draws there again.
    void Resolve() const;
    void Release();

private:
    glm::ivec2 mSize{0};
    int mSamples = 0;
    DeviceObject mFramebuffer{DeviceObject::EKind::Framebuffer};
    DeviceObject mColor{DeviceObject::EKind::Renderbuffer};
    DeviceObject mDepth{DeviceObject::EKind::Renderbuffer};
};

} // namespace Platform
