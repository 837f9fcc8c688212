/*
 * Turns a mesh into one vertex buffer and one index buffer that Draw can issue in a single call.
 * The constructor records the vertex layout in a vertex array once, and Upload then only replaces
 * the buffers' contents. Upload does not compare versions itself: the caller can check Version()
 * against the mesh's.
 */
#include "Engine/Render/GpuMesh.h"

#include <epoxy/gl.h>

#include <vector>

namespace engine {

GpuMesh::GpuMesh(const Mesh& mesh)
{
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // Six floats a vertex, 24 bytes: the position at byte 0 and the normal at byte 12.
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    Upload(mesh);
}

GpuMesh::~GpuMesh()
{
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GpuMesh::Upload(const Mesh& mesh)
{
    std::vector<float> vertices;
    vertices.reserve(mesh.Positions().size() * 6);
    // Starting from the first vertex rather than zero keeps the origin out of the box: x values 5
    // and 7 give 5..7, not 0..7. An empty mesh gets a zero box.
    _boundsMin = mesh.Positions().empty() ? Vec3(0) : mesh.Positions()[0];
    _boundsMax = _boundsMin;
    for (std::size_t i = 0; i < mesh.Positions().size(); ++i) {
        const Vec3 p = mesh.Positions()[i];
        // Requires at least as many normals as positions.
        const Vec3 n = mesh.Normals()[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        _boundsMin = glm::min(_boundsMin, p);
        _boundsMax = glm::max(_boundsMax, p);
    }
    // Binding the vertex array also brings back its index buffer, which is why only the vertex
    // buffer is bound by hand below.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(
        GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
        mesh.Indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    _indexCount = static_cast<int>(mesh.Indices().size());
    _version = mesh.Version();
}

void GpuMesh::Draw() const
{
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

} // namespace engine
