/*
 * Builds boxes, planes, cylinders, spheres and capsules from two kinds of parts: flat pieces, and
 * a profile revolved around y. Each public method gathers vertices and triangles in a local
 * MeshData and ends with Build, which hands them to a Mesh. Winding is settled in one place,
 * AddTriangle, from the vertex normals, so the normals must point outward while the corner order
 * passed in does not matter.
 */
#include "Engine/Core/MeshBuilder.h"

#include "Engine/Core/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One point of a profile revolved around y: distance from the axis, height and the normal
// in the (radial, up) plane.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;
};

// Collects the arrays of one mesh. Vertices are added first, and the returned indices then name
// them in triangles.
class MeshData {
public:
    std::uint32_t AddVertex(Vec3 position, Vec3 normal)
    {
        _positions.push_back(position);
        _normals.push_back(glm::normalize(normal));
        return static_cast<std::uint32_t>(_positions.size() - 1);
    }

    // Orders the triangle clockwise seen from its vertices' normals; drops degenerate ones.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        const Vec3 face = glm::cross(_positions[b] - _positions[a], _positions[c] - _positions[a]);
        // The squared length of the cross product is four times the squared area. Quads touching a
        // pole, where the radius shrinks to almost nothing, lose one of their two triangles here.
        if (glm::dot(face, face) < 1e-14f)
            return;
        const Vec3 outward = _normals[a] + _normals[b] + _normals[c];
        if (glm::dot(face, outward) < 0)
            std::swap(b, c);
        _indices.insert(_indices.end(), {a, b, c});
    }

    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
    {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    // A flat rectangle centre +- u +- v.
    void AddFace(Vec3 centre, Vec3 u, Vec3 v)
    {
        // The order of `u` and `v` decides which way the face looks: swapping them, or negating
        // one, turns it round.
        const Vec3 normal = glm::cross(u, v);
        // C++ leaves the order of these four calls open, so the vertices may be stored in any
        // order, but each index still names its own corner.
        AddQuad(AddVertex(centre - u - v, normal), AddVertex(centre + u - v, normal), AddVertex(centre + u + v, normal),
            AddVertex(centre - u + v, normal));
    }

    void AddLathe(const std::vector<ProfilePoint>& profile, int segments)
    {
        const auto first = static_cast<std::uint32_t>(_positions.size());
        // The last vertex of a ring repeats the position of the first, so 32 segments give 33
        // vertices.
        const auto ringSize = static_cast<std::uint32_t>(segments + 1);
        for (const ProfilePoint& point : profile)
            for (int step = 0; step <= segments; ++step) {
                const float angle = 2 * glm::pi<float>() * step / segments;
                const Vec3 radial(std::cos(angle), 0, std::sin(angle));
                AddVertex(
                    radial * point.radius + Vec3(0, point.y, 0), radial * point.normal.x + Vec3(0, point.normal.y, 0));
            }
        // Written as ring + 1 because size() - 1 would wrap round for an empty profile.
        for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring)
            for (std::uint32_t step = 0; step < static_cast<std::uint32_t>(segments); ++step) {
                // With 32 segments, ring 1 starts at first + 33 and the ring above it at first +
                // 66.
                const std::uint32_t a = first + ring * ringSize + step;
                AddQuad(a, a + 1, a + ringSize + 1, a + ringSize);
            }
    }

    void AddDisc(float y, float radius, float facing, int segments)
    {
        const Vec3 normal(0, facing, 0);
        // The disc has its own rim vertices even where it meets a cylinder's side, since their
        // normals differ; this keeps the edge sharp.
        const std::uint32_t centre = AddVertex({0, y, 0}, normal);
        std::uint32_t previous = AddVertex({radius, y, 0}, normal);
        for (int step = 1; step <= segments; ++step) {
            const float angle = 2 * glm::pi<float>() * step / segments;
            const std::uint32_t next = AddVertex({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
            AddTriangle(centre, previous, next);
            previous = next;
        }
    }

    std::shared_ptr<Mesh> Build()
    {
        auto mesh = std::make_shared<Mesh>();
        // Vertices before indices, as SetIndices checks against them. The arrays are moved out, so
        // Build ends the use of this object.
        mesh->SetVertices(std::move(_positions), std::move(_normals));
        mesh->SetIndices(std::move(_indices));
        return mesh;
    }

private:
    std::vector<Vec3> _positions;
    std::vector<Vec3> _normals;
    std::vector<std::uint32_t> _indices;
};

void CheckSteps(int segments, int rings)
{
    // With 2 rings each half of a capsule gets one step; with 1 ring the lower half would get none
    // and AppendHemisphere would divide by zero.
    if (segments < 3 || rings < 2)
        throw RangeError("a round mesh needs at least 3 segments and 2 rings");
}

// A quarter circle of `rings` steps from the equator (at `centreY`) to the pole in `pole` (+1 or -1).
void AppendHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, float pole, int rings)
{
    // Both ends are included, so `rings` steps add rings + 1 points.
    for (int step = 0; step <= rings; ++step) {
        const float angle = 0.5f * glm::pi<float>() * step / rings;
        const Vec2 normal(std::cos(angle), pole * std::sin(angle));
        profile.push_back({radius * normal.x, centreY + radius * normal.y, normal});
    }
}

} // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vec3 size)
{
    const Vec3 h = size * 0.5f;
    MeshData data;
    for (float side : {-1.0f, 1.0f}) {
        // `side` flips the centre and one edge together, so the normal flips too and points out of
        // the box on both sides. Faces share no corners: 24 vertices and 12 triangles in all.
        data.AddFace({side * h.x, 0, 0}, {0, side * h.y, 0}, {0, 0, h.z});
        data.AddFace({0, side * h.y, 0}, {0, 0, side * h.z}, {h.x, 0, 0});
        data.AddFace({0, 0, side * h.z}, {side * h.x, 0, 0}, {0, h.y, 0});
    }
    return data.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth)
{
    MeshData data;
    // z cross x is +y, hence depth before width.
    data.AddFace({0, 0, 0}, {0, 0, depth * 0.5f}, {width * 0.5f, 0, 0});
    return data.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments)
{
    // A cylinder has no rings, so the 2 just satisfies the check.
    CheckSteps(segments, 2);
    const float h = height * 0.5f;
    MeshData data;
    // Both points have a purely radial normal, which shades the side as round but straight
    // upwards.
    data.AddLathe({{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments);
    data.AddDisc(h, radius, 1, segments);
    data.AddDisc(-h, radius, -1, segments);
    return data.Build();
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings)
{
    // A height of one diameter leaves no straight part. The two equator rings then coincide, and
    // the empty quads between them are dropped.
    return Capsule(radius, 2 * radius, segments, rings);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings)
{
    CheckSteps(segments, rings);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, so the equators lie
    // at -0.5 and 0.5 and the poles at -1 and 1.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    AppendHemisphere(profile, radius, -straight, -1, rings / 2);
    // The lower half was made from equator to pole. Reversed, the profile climbs steadily from the
    // bottom pole to the top one; otherwise the lathe would join the bottom pole to the upper
    // equator.
    std::reverse(profile.begin(), profile.end());
    // The upper half takes the odd ring: 15 rings split into 7 and 8.
    AppendHemisphere(profile, radius, straight, 1, rings - rings / 2);
    MeshData data;
    data.AddLathe(profile, segments);
    return data.Build();
}

} // namespace engine
