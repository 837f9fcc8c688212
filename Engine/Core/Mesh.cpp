/*
 * Replaces vertex and index data as whole arrays. Each setter checks its input before touching a
 * member, so a RangeError leaves the mesh and its version unchanged. Vertices go in first, because
 * indices are checked against them.
 */
#include "Engine/Core/Mesh.h"

#include "Engine/Core/Errors.h"

#include <algorithm>

namespace engine {

void Mesh::SetVertices(std::vector<Vec3> positions, std::vector<Vec3> normals)
{
    if (positions.size() != normals.size())
        throw RangeError("a mesh needs one normal per position");
    // Tested before `positions` is moved from. Equal or larger vertex sets keep their triangles;
    // going from 8 vertices to 4 with index 7 in use drops them all.
    const bool indicesStillValid
        = std::all_of(_indices.begin(), _indices.end(), [&](std::uint32_t index) { return index < positions.size(); });
    if (!indicesStillValid)
        _indices.clear();
    _positions = std::move(positions);
    _normals = std::move(normals);
    ++_version;
}

void Mesh::SetIndices(std::vector<std::uint32_t> indices)
{
    if (indices.size() % 3 != 0)
        throw RangeError("mesh indices must come in triangles");
    for (std::uint32_t index : indices)
        if (index >= _positions.size())
            throw RangeError("mesh index " + std::to_string(index) + " names no vertex");
    _indices = std::move(indices);
    ++_version;
}

} // namespace engine
