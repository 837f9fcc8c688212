#pragma once

#include "Engine/Core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Triangles with one normal per vertex. Front faces wind clockwise seen from outside, the
// left-handed frame's convention.
class Mesh {
public:
    // Throws RangeError when the normals do not match the positions one to one.
    void SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals);
    // Throws RangeError unless the count is a multiple of 3 and every index names a vertex.
    void SetIndices(std::vector<std::uint32_t> indices);

    std::span<const Vec3> Positions() const { return _positions; }
    std::span<const Vec3> Normals() const { return _normals; }
    std::span<const std::uint32_t> Indices() const { return _indices; }
    // Changes on every edit, so GPU copies know when to refresh.
    long Version() const { return _version; }

private:
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<std::uint32_t> _indices;
    long _version = 0;
};

} // namespace engine
