/*
 * Builds a GL program from two sources and sets its uniforms by name. The constructor compiles,
 * links and then records every active uniform's location, so each Set is a hash lookup and one GL
 * call. Set writes to whichever program is current, so Use must come first.
 */
#include "Engine/Render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace engine {

namespace {

// Needs a current context, since the answer depends on whether that is desktop GL or GLES.
const char* VersionLine()
{
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\n";
}

GLuint Compile(GLenum stage, std::string_view source)
{
    // GLSL wants #version before anything else, so it leads. The precision line follows because
    // GLSL ES fragment shaders have no default for float.
    const std::string text = std::string(VersionLine()) + "precision highp float;\n" + std::string(source);
    const char* pointer = text.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &pointer, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        // The log is read before the shader is deleted, as it goes with it.
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are just marked for deletion here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        // A constructor that throws never reaches the destructor, so the program is deleted by
        // hand.
        glDeleteProgram(_program);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    LearnUniforms();
}

// Runs after a successful link, when GL has settled which uniforms are active. One the shader
// declares but does not use may be absent, and setting it then does nothing.
void ShaderProgram::LearnUniforms()
{
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        _locations.emplace(std::string(name, static_cast<std::size_t>(length)), glGetUniformLocation(_program, name));
    }
}

ShaderProgram::~ShaderProgram()
{
    glDeleteProgram(_program);
}

void ShaderProgram::Use() const
{
    glUseProgram(_program);
}

// NameHash and std::equal_to<> are transparent, so the lookup builds no temporary std::string.
int ShaderProgram::Location(std::string_view name) const
{
    const auto found = _locations.find(name);
    return found == _locations.end() ? -1 : found->second;
}

// glm stores matrices by column as GL expects, hence GL_FALSE for transposing.
void ShaderProgram::Set(const char* name, const Mat4& value) const
{
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat3& value) const
{
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, Vec4 value) const
{
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, Vec3 value) const
{
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, Vec2 value) const
{
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, float value) const
{
    glUniform1f(Location(name), value);
}

// Also serves samplers, which GL sets through the integer call, and flags passed as 0 or 1.
void ShaderProgram::Set(const char* name, int value) const
{
    glUniform1i(Location(name), value);
}

} // namespace engine
