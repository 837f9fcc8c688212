#pragma once

#include "Engine/Core/Mesh.h"

namespace engine {

// The GPU copy of a mesh: interleaved positions and normals plus the triangle list.
class GpuMesh {
public:
    explicit GpuMesh(const Mesh& mesh);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const Mesh& mesh);
    void Draw() const;
    long Version() const { return _version; }
    // Corners of the mesh's axis-aligned box in its own space.
    Vec3 BoundsMin() const { return _boundsMin; }
    Vec3 BoundsMax() const { return _boundsMax; }

private:
    unsigned _vao = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    int _indexCount = 0;
    long _version = -1;
    Vec3 _boundsMin {0};
    Vec3 _boundsMax {0};
};

} // namespace engine
