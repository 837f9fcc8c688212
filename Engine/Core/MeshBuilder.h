#pragma once

#include "Engine/Core/Mesh.h"

#include <memory>

namespace engine {

// Procedural meshes centred on the origin, y up; `segments` counts the steps around y and
// `rings` the steps from pole to pole.
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vec3 size = {1, 1, 1});
    // Flat on the xz plane, facing +y.
    static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 32);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
    // `height` includes both caps; a height below the diameter gives a sphere.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 32, int rings = 16);
};

} // namespace engine
