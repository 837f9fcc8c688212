#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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
    void Set(const char* name, Vec2 value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, int value) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
    };

    void LearnUniforms();
    // -1 (which GL ignores) for a name the program does not use.
    int Location(std::string_view name) const;

    unsigned _program = 0;
    // Asked of GL once after linking, not on every Set.
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> _locations;
};

} // namespace engine
