/*
 * Manages two offscreen targets: a depth texture for shadows, and a multisampled colour and depth
 * pair that is resolved into the window. Begin makes the device objects when first needed or when
 * the size or sample count changes, then binds the target and sets the viewport.
 */
#include "platform/render/passes/RenderTargets.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "platform/graphics/Graphics.h"

namespace Platform {

void DepthTarget::Begin(int side) {
    if (!mFramebuffer.Exists() || side != mSide) {
        mSide = side;
        glBindTexture(GL_TEXTURE_2D, mTexture.Create());
        // Storage made this way cannot be resized, so another side needs a new texture.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, side, side);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling returns the result of a depth comparison instead of the depth, and linear
        // filtering can blend neighbouring results into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Create());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, mTexture.Name(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Name());
    glViewport(0, 0, side, side);
    Graphics::Clear({});
}

void DepthTarget::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, mTexture.Name());
}

void MultisampleTarget::Begin(glm::ivec2 size, int samples) {
    if (!mFramebuffer.Exists() || size != mSize || samples != mSamples) {
        mSize = size;
        // Keeps the count asked for, not the supported one. If 8 are asked and 4 supported,
        // storing 4 would differ at the next call and rebuild the target every time.
        mSamples = samples;
        GLint supportedSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &supportedSamples);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Create());
        const auto attach = [&](DeviceObject& buffer, GLenum format, GLenum attachment) {
            glBindRenderbuffer(GL_RENDERBUFFER, buffer.Create());
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, std::min(samples, supportedSamples), format, size.x,
                                             size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
        };
        // Resolving needs the window's own format, which has no alpha.
        attach(mColor, GL_RGB8, GL_COLOR_ATTACHMENT0);
        attach(mDepth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer.Name());
    glViewport(0, 0, size.x, size.y);
}

void MultisampleTarget::Resolve() const {
    // Only the drawing side moves to the window. Reading still comes from this target, bound by
    // Begin, so no other framebuffer may be bound in between.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisampled source needs equal rectangles on both sides, so the window must be as large
    // as the target.
    glBlitFramebuffer(0, 0, mSize.x, mSize.y, 0, 0, mSize.x, mSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Graphics::TargetWindow();
}

void MultisampleTarget::Release() {
    // Without a framebuffer, the next Begin builds everything again.
    mFramebuffer.Release();
    mColor.Release();
    mDepth.Release();
}

} // namespace Platform
