/*
 * Compiles a pair of shader sources when they are first used and passes uniform values to the
 * result. `Use` links again whenever the program is absent, as after a change of window, and must
 * come before `Set`, which speaks to the program in use. Locations are looked up once per linked
 * program and then remembered.
 */
#include "platform/graphics/Shader.h"

#include <array>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>

#include "base/Errors.h"

namespace Platform {
namespace {

// It has to stay the first text, since GLSL ES accepts `#version` only at the very start.
constexpr const char* PREAMBLE = "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
constexpr int LOG_CAPACITY = 1024;

/// Answers what the compiler had to say.
std::string AttachStage(GLuint program, GLenum stage, const std::string& defines, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    // The separate line break keeps a last `#define` without one from swallowing the first line of
    // the source.
    const std::array texts{PREAMBLE, defines.c_str(), "\n", source.c_str()};
    glShaderSource(shader, texts.size(), texts.data(), nullptr);
    glCompileShader(shader);
    char log[LOG_CAPACITY] = {};
    glGetShaderInfoLog(shader, LOG_CAPACITY, nullptr, log);
    glAttachShader(program, shader);
    // The shader is only marked for deletion while it is attached, and goes together with the
    // program.
    glDeleteShader(shader);
    return log;
}

} // namespace

Shader::Shader(std::string vertexSource, std::string fragmentSource, std::string defines)
    : mVertexSource(std::move(vertexSource)),
      mFragmentSource(std::move(fragmentSource)),
      mDefines(std::move(defines)) {}

void Shader::Use() {
    if (!mProgram.Exists()) {
        Link();
    }
    glUseProgram(mProgram.Name());
}

void Shader::Link() {
    // Locations belong to one linked program and may differ in the next.
    mLocations.clear();
    const GLuint program = mProgram.Create();
    std::string messages = AttachStage(program, GL_VERTEX_SHADER, mDefines, mVertexSource);
    messages += AttachStage(program, GL_FRAGMENT_SHADER, mDefines, mFragmentSource);
    glLinkProgram(program);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    // A stage that failed to compile also fails the link, so this one check covers both stages and
    // their logs are reported here.
    if (isLinked == GL_FALSE) {
        char log[LOG_CAPACITY] = {};
        glGetProgramInfoLog(program, LOG_CAPACITY, nullptr, log);
        // Without this the faulty program would pass as existing, and the next `Use` would take it
        // instead of linking again.
        mProgram.Release();
        throw Quarn::IOError("a shader does not compile: " + messages + log);
    }
}

int Shader::Location(const char* name) {
    for (const auto& [knownName, location] : mLocations) {
        // Compares addresses, not text. Equal names at two addresses merely get two entries, but a
        // buffer refilled with another name would find the old location.
        if (knownName == name) {
            return location;
        }
    }
    // A name that the program lacks yields -1, which is remembered like any other; OpenGL ignores
    // uniforms set at -1.
    return mLocations.emplace_back(name, glGetUniformLocation(mProgram.Name(), name)).second;
}

void Shader::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}

void Shader::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}

void Shader::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, &value.x);
}

void Shader::Set(const char* name, const glm::mat4& value) {
    // Not transposed, as glm stores matrices column by column just as OpenGL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &value[0].x);
}

void Shader::Set(const char* name, std::span<const glm::vec4> values) {
    // Sends the whole array in one call, with the vectors read as consecutive floats, four to
    // each.
    glUniform4fv(Location(name), static_cast<GLsizei>(values.size()), reinterpret_cast<const float*>(values.data()));
}

} // namespace Platform
