/*
 * Creates and deletes OpenGL objects of six kinds through one handle. A name counts only together
 * with the context it was made in, and `Create` and `Release` both rely on `Exists` to tell
 * whether the name still means anything.
 */
#include "platform/graphics/DeviceObject.h"

#include <GLES3/gl3.h>

#include "base/Errors.h"
#include "platform/graphics/Window.h"

namespace Platform {

bool DeviceObject::Exists() const {
    return mName != 0 && mContextId == Window::ContextId();
}

uint32_t DeviceObject::Create() {
    if (Window::Current() == nullptr) {
        throw Quarn::InvalidOperationError("drawing needs a window");
    }
    Release();
    switch (mKind) {
        case EKind::Texture: glGenTextures(1, &mName); break;
        case EKind::Buffer: glGenBuffers(1, &mName); break;
        case EKind::VertexArray: glGenVertexArrays(1, &mName); break;
        case EKind::Framebuffer: glGenFramebuffers(1, &mName); break;
        case EKind::Renderbuffer: glGenRenderbuffers(1, &mName); break;
        case EKind::Program: mName = glCreateProgram(); break;
    }
    mContextId = Window::ContextId();
    return mName;
}

void DeviceObject::Release() {
    // After a change of context the old name is merely forgotten. Deleting it could hit an
    // unrelated object that has the same number in the new context.
    if (Exists()) {
        switch (mKind) {
            case EKind::Texture: glDeleteTextures(1, &mName); break;
            case EKind::Buffer: glDeleteBuffers(1, &mName); break;
            case EKind::VertexArray: glDeleteVertexArrays(1, &mName); break;
            case EKind::Framebuffer: glDeleteFramebuffers(1, &mName); break;
            case EKind::Renderbuffer: glDeleteRenderbuffers(1, &mName); break;
            case EKind::Program: glDeleteProgram(mName); break;
        }
    }
    // Cleared in either case, so a second `Release` does nothing.
    mName = 0;
}

} // namespace Platform
