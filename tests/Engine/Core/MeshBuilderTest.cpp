/*
 * Checks generated meshes by geometry instead of by fixed vertex lists. Measure integrates over
 * the triangles to get an area vector and a signed volume, and WindingMatchesNormals compares each
 * face with its corner normals; the shape tests apply both to what MeshBuilder returns. The Mesh
 * test covers the rules for vertex and index data and the version counter that follows accepted
 * changes.
 */
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using engine::Mesh;
using engine::MeshBuilder;
using engine::Vec3;

namespace {

// The index is a place in the index list, which then names the vertex, so corners 0 to 2 form the
// first triangle.
Vec3 Corner(const Mesh& mesh, std::size_t index)
{
    return mesh.Positions()[mesh.Indices()[index]];
}

// Sum of the triangles' area vectors (zero for a closed surface) and the enclosed volume,
// positive when every triangle winds clockwise seen from outside.
struct Surface {
    Vec3 areaVector {0, 0, 0};
    float volume = 0;
};

Surface Measure(const Mesh& mesh)
{
    Surface surface;
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vec3 a = Corner(mesh, i), b = Corner(mesh, i + 1), c = Corner(mesh, i + 2);
        surface.areaVector += glm::cross(b - a, c - a) * 0.5f;
        // Signed volume of the tetrahedron between the origin and the triangle. The parts outside
        // the shape cancel in the sum only if the surface is closed, so the value means nothing
        // for an open mesh such as the plane.
        surface.volume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    return surface;
}

// Every triangle's face must agree with the normals of its corners.
bool WindingMatchesNormals(const Mesh& mesh)
{
    for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
        const Vec3 a = Corner(mesh, i), b = Corner(mesh, i + 1), c = Corner(mesh, i + 2);
        const Vec3 face = glm::cross(b - a, c - a);
        // A triangle without area has a zero face vector and fails too, because the dot product
        // must be above zero.
        for (std::size_t k = 0; k < 3; ++k)
            if (glm::dot(face, mesh.Normals()[mesh.Indices()[i + k]]) <= 0)
                return false;
    }
    return true;
}

const float kPi = 3.14159265f;

} // namespace

TEST(MeshBuilder, ClosedShapesHaveOutwardWindingAndTheirVolume)
{
    // A capsule's height includes its caps: radius 0.5 and height 3 leave a cylinder of length 2,
    // with volume kPi * 0.25 * 2, plus two half spheres that make kPi / 6. A height of 0.5 with
    // radius 1 is less than the caps need, so the result is a full sphere of radius 1.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> build;
        float volume;
        float tolerance; // relative; faceted round shapes are a little smaller
        // Largest distance from the origin along each axis, which is half the size for a centred
        // shape: a 2 x 3 x 4 box gives 1, 1.5, 2.
        Vec3 extent;
    } cases[] = {
        {"box",
            [] {
                return MeshBuilder::Box({2, 3, 4});
            },
            24, 1e-5f, {1, 1.5f, 2}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 64); }, kPi * 0.25f * 2, 0.01f, {0.5f, 1, 0.5f}},
        {"sphere", [] { return MeshBuilder::Sphere(1, 64, 32); }, 4 * kPi / 3, 0.02f, {1, 1, 1}},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 64, 32); }, kPi * 0.25f * 2 + kPi / 6, 0.02f,
            {0.5f, 1.5f, 0.5f}},
        {"short capsule is a sphere", [] { return MeshBuilder::Capsule(1, 0.5f, 64, 32); }, 4 * kPi / 3, 0.02f,
            {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const auto mesh = c.build();
        // An empty mesh would pass the closed-surface and winding checks without testing anything.
        ASSERT_GT(mesh->Indices().size(), 0u) << c.name;
        const Surface surface = Measure(*mesh);
        EXPECT_LT(glm::length(surface.areaVector), 1e-3f) << c.name << " is not closed";
        EXPECT_NEAR(surface.volume, c.volume, c.volume * c.tolerance) << c.name;
        EXPECT_TRUE(WindingMatchesNormals(*mesh)) << c.name;
        Vec3 extent(0);
        for (Vec3 p : mesh->Positions())
            extent = glm::max(extent, glm::abs(p));
        EXPECT_LT(glm::distance(extent, c.extent), 1e-4f) << c.name;
        for (Vec3 n : mesh->Normals())
            EXPECT_NEAR(glm::length(n), 1, 1e-4f) << c.name;
    }
}

TEST(MeshBuilder, PlaneFacesUpWithItsArea)
{
    const auto plane = MeshBuilder::Plane(4, 6);
    const Surface surface = Measure(*plane);
    // An open surface does not cancel out: the area vector has the length 4 * 6 = 24 and points
    // along +y, the side the plane faces.
    EXPECT_NEAR(surface.areaVector.y, 24, 1e-4f);
    EXPECT_NEAR(glm::length(Vec3(surface.areaVector.x, 0, surface.areaVector.z)), 0, 1e-5f);
    EXPECT_TRUE(WindingMatchesNormals(*plane));
}

TEST(MeshBuilder, RejectsTooFewSteps)
{
    EXPECT_THROW(MeshBuilder::Cylinder(1, 1, 2), engine::RangeError);
    EXPECT_THROW(MeshBuilder::Sphere(1, 8, 1), engine::RangeError);
}

TEST(Mesh, RejectsInvalidData)
{
    Mesh mesh;
    // One position without a normal is refused, as the two lists must match in length.
    EXPECT_THROW(mesh.SetVertices({{0, 0, 0}}, {}), engine::RangeError);
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    const long version = mesh.Version();
    // Indices must come in threes, and each must name an existing vertex: with three vertices, 3
    // is already out of range.
    EXPECT_THROW(mesh.SetIndices({0, 1}), engine::RangeError);
    EXPECT_THROW(mesh.SetIndices({0, 1, 3}), engine::RangeError);
    // A refused call must leave the version as it was, so that the counter moves only for real
    // changes.
    EXPECT_EQ(mesh.Version(), version);
    mesh.SetIndices({0, 1, 2});
    EXPECT_GT(mesh.Version(), version);
    // Fewer vertices than the triangles name drop the triangles rather than leave them dangling.
    mesh.SetVertices({{0, 0, 0}}, {{0, 0, 1}});
    EXPECT_TRUE(mesh.Indices().empty());
}
