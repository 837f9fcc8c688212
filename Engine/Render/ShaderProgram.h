#pragma once

#include "Engine/Core/Math.h"

#include <string>
#include <string_view>

namespace engine {

// A linked GL program. Sources are written without a #version line in the common subset of
// GLSL 3.30 and GLSL ES 3.00; the line for the running context is added here.
class ShaderProgram {
public:
    // Throws std::runtime_error with the compiler's log when compiling or linking fails.
    ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    void Set(const char* name, const Mat4& value) const;
    void Set(const char* name, const glm::mat3& value) const;
    void Set(const char* name, Vec4 value) const;
    void Set(const char* name, Vec3 value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

private:
    int Location(const char* name) const;

    unsigned _program = 0;
};

} // namespace engine
