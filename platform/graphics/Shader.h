#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>

#include "platform/graphics/DeviceObject.h"

namespace Platform {

/// A vertex and a fragment program, compiled on first use. The sources leave out the version and precision lines, and
/// name their inputs with `layout(location = n)`.
class Shader {
public:
    /// `defines` is put before both sources, to choose among their variants.
    Shader(std::string vertexSource, std::string fragmentSource, std::string defines = {});

    /// Makes this the shader that draws and that `Set` speaks to; an `IOError` with the compiler's text if it is
    /// faulty.
    void Use();

    /// Uniform names are string literals. One that the shader lacks is ignored, as a variant may have no use for it.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat4& value);
    void Set(const char* name, std::span<const glm::vec4> values);

private:
    void Link();
    int Location(const char* name);

    std::string mVertexSource;
    std::string mFragmentSource;
    std::string mDefines;
    DeviceObject mProgram{DeviceObject::EKind::Program};
    /// Keyed by the literal's address, which is far cheaper than asking the driver for each draw.
    std::vector<std::pair<const char*, int>> mLocations;
};

} // namespace Platform
