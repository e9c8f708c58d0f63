/*
 * Sets up the target and the fixed drawing state for whatever draws next, and keeps the frame's
 * counters. One file-wide `state` holds the counters and the last applied `DrawState`, which lets
 * `Apply` skip calls that would change nothing. Code that sets blending, depth or culling past
 * `Apply` would make that record untrue.
 */
#include "platform/graphics/Graphics.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include "base/Errors.h"
#include "platform/graphics/Window.h"

namespace Platform {
namespace {

struct State {
    FrameStatistics Statistics;
    DrawState Applied;
    /// The context that `Applied` describes.
    uint32_t ContextId = 0;
};

State state;

void SetEnabled(GLenum feature, bool isEnabled) {
    if (isEnabled) {
        glEnable(feature);
    } else {
        glDisable(feature);
    }
}

} // namespace

void Graphics::BeginFrame() {
    ResetStatistics();
    // The target comes before the clear, which acts on whichever framebuffer is bound.
    TargetWindow();
    Clear({0, 0, 0, 1});
}

void Graphics::TargetWindow() {
    const glm::ivec2 size = Screen::Size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

void Graphics::Clear(const glm::vec4& color) {
    // Depth is cleared only while it can be written.
    Apply({EBlend::Opaque, EDepth::TestAndWrite});
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Graphics::Apply(DrawState drawState) {
    // The context is compared too, because a new window starts with OpenGL's defaults whatever was
    // applied in the old one.
    if (state.ContextId == Window::ContextId() && state.Applied == drawState) {
        return;
    }
    state.ContextId = Window::ContextId();
    state.Applied = drawState;
    SetEnabled(GL_BLEND, drawState.Blend == EBlend::Premultiplied);
    // The source is added unscaled, as its colour already contains its alpha. With alpha 1 it
    // replaces the target; with alpha 0 it is added on top as a glow.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    SetEnabled(GL_DEPTH_TEST, drawState.Depth != EDepth::Ignore);
    // Equal depth passes, so a surface can be drawn again over itself.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(drawState.Depth == EDepth::TestAndWrite);
    SetEnabled(GL_CULL_FACE, drawState.CullsBackFaces);
    glFrontFace(GL_CW);
}

const FrameStatistics& Graphics::Statistics() {
    return state.Statistics;
}

void Graphics::ResetStatistics() {
    state.Statistics = {};
}

void Graphics::CountDraw(int triangles) {
    ++state.Statistics.DrawCalls;
    state.Statistics.Triangles += triangles;
}

Bitmap Graphics::Screenshot() {
    const glm::ivec2 size = Screen::Size();
    Bitmap bitmap(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels().data());
    // OpenGL delivers the bottom row first, whereas a `Bitmap` starts at the top.
    bitmap.FlipVertically();
    for (Pixel& pixel : bitmap.Pixels()) {
        // The window's alpha is a by-product of blending and would leave holes in the saved
        // picture.
        pixel.A = UINT8_MAX;
    }
    return bitmap;
}

void Graphics::Finish() {
    glFinish();
}

void Graphics::CheckErrors() {
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        // Printed as four hexadecimal digits, as the headers list them: `GL_INVALID_OPERATION`
        // reads 0x0502.
        throw Quarn::IOError(fmt::format("OpenGL error 0x{:04X}", error));
    }
}

bool Graphics::SupportsInstancing() {
    // It is a core feature of OpenGL ES 3.0, without which no window opens.
    return true;
}

} // namespace Platform
