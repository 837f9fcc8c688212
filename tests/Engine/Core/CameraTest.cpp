/*
 * Checks the camera's conversions between world, viewport and screen space, and the depth range of
 * its projection. Each case describes a camera as a small set-up, builds it on a new object and
 * compares points with pixel positions worked out by hand. Screen coordinates start at the bottom
 * left, and z carries the distance along the view direction, which is what makes the way back to
 * world space possible. Most expectations assume an 800x600 screen and a 60 degree vertical field
 * of view.
 */
#include "Engine/Core/Camera.h"
#include "tests/Support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

using engine::Camera;
using engine::Vec3;

namespace {

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    // The tolerance applies to each component on its own, not to the distance between the points.
    if (glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Defaults describe a perspective camera at the origin looking along +z, so a case names only what
// it changes, in the order of these fields.
struct CameraSetup {
    Camera::Projection projection = Camera::Projection::Perspective;
    Vec3 position {0, 0, 0};
    Vec3 euler {0, 0, 0};
    engine::ViewRect rect {};
    engine::ViewRect framing {};
    int targetWidth = 0; // 0: draws to the 800x600 screen
};

class CameraMath : public testing_support::EngineFixture {
protected:
    Camera& Make(const CameraSetup& setup)
    {
        // Each call adds another object to the world, so no case inherits settings from the camera
        // before it.
        auto& object = world.CreateObject("camera");
        object.GetTransform().SetPosition(setup.position);
        object.GetTransform().SetEulerAngles(setup.euler);
        auto& camera = object.AddComponent<Camera>();
        camera.projection = setup.projection;
        camera.rect = setup.rect;
        camera.framing = setup.framing;
        camera.SetScreenSize(800, 600);
        // The height is fixed at 100, so a target 200 wide has its centre at (100, 50) even though
        // the screen size is set as well.
        if (setup.targetWidth > 0)
            camera.targetTexture = std::make_shared<engine::RenderTexture>(setup.targetWidth, 100);
        return camera;
    }
};

// About 5.77. At 800x600 the half width at that depth is 4/3 of it, about 7.70, which is the x
// that lands on the right edge.
const float kEdge = 10 * std::tan(30 * engine::kDegToRad); // half height at depth 10, fov 60

} // namespace

TEST_F(CameraMath, WorldToScreenPoint)
{
    // Orthographic cases show 5 units over half the height: 300 pixels / 5 is 60 per unit, so x =
    // 2 lands at 400 + 120 = 520 at any depth.
    const auto ortho = Camera::Projection::Orthographic;
    // Framing is a fraction of the viewport rect, not of the screen. With both set to the right
    // half, the rect covers x 400 to 800 and the framed part 600 to 800, so the centre is at 700.
    // A framed right half is 400x600 pixels, which makes its half width at depth 10 kEdge * 2/3.
    struct Case {
        const char* name;
        CameraSetup setup;
        Vec3 world;
        Vec3 screen;
    } cases[] = {
        {"centre", {}, {0, 0, 10}, {400, 300, 10}},
        {"top edge", {}, {0, kEdge, 10}, {400, 600, 10}},
        {"right edge", {}, {kEdge * 4 / 3, 0, 10}, {800, 300, 10}},
        {"behind the camera keeps negative depth", {}, {0, 0, -4}, {400, 300, -4}},
        {"moved camera", {.position = {1, 2, -10}}, {1, 2, 0}, {400, 300, 10}},
        // Left-handed: turning 90 degrees about y looks along +x with -z on the right.
        {"yawed camera looks along +x", {.euler = {0, 90, 0}}, {10, 0, 0}, {400, 300, 10}},
        {"yawed camera has -z on its right", {.euler = {0, 90, 0}}, {10, 0, -kEdge * 4 / 3}, {800, 300, 10}},
        // Pitching down by 90 degrees looks along -y with +z at the top of the screen.
        {"camera looking down", {.euler = {90, 0, 0}}, {0, -10, kEdge}, {400, 600, 10}},
        {"orthographic ignores depth", {.projection = ortho}, {2, 5, 3}, {520, 600, 3}},
        {"orthographic far away", {.projection = ortho}, {2, 5, 300}, {520, 600, 300}},
        {"viewport rect", {.rect = {0.5f, 0, 0.5f, 1}}, {0, 0, 10}, {600, 300, 10}},
        {"render target size wins", {.targetWidth = 200}, {0, 0, 10}, {100, 50, 10}},
        // A framed part holds the view's centre and spans the field of view or the size.
        {"framed right half: centre", {.framing = {0.5f, 0, 0.5f, 1}}, {0, 0, 10}, {600, 300, 10}},
        {"framed right half: its right edge", {.framing = {0.5f, 0, 0.5f, 1}}, {kEdge * 2 / 3, 0, 10}, {800, 300, 10}},
        {"framed top half: its top edge", {.framing = {0, 0.5f, 1, 0.5f}}, {0, kEdge, 10}, {400, 600, 10}},
        {"framed top half: its bottom edge", {.framing = {0, 0.5f, 1, 0.5f}}, {0, -kEdge, 10}, {400, 300, 10}},
        {"orthographic framed: centre", {.projection = ortho, .framing = {0.25f, 0, 0.5f, 0.5f}}, {0, 0, 3},
            {400, 150, 3}},
        // 10 units over the framed part's 300 pixels.
        {"orthographic framed: corner", {.projection = ortho, .framing = {0.25f, 0, 0.5f, 0.5f}}, {-5, 5, 3},
            {250, 300, 3}},
        {"framed in a viewport rect", {.rect = {0.5f, 0, 0.5f, 1}, .framing = {0.5f, 0, 0.5f, 1}}, {0, 0, 10},
            {700, 300, 10}},
    };
    for (const Case& c : cases) {
        Camera& camera = Make(c.setup);
        EXPECT_TRUE(Near(camera.WorldToScreenPoint(c.world), c.screen)) << c.name;
    }
}

TEST_F(CameraMath, ScreenToWorldPointInvertsWorldToScreenPoint)
{
    const CameraSetup setups[] = {
        {},
        {.position = {3, -1, 2}, .euler = {20, 135, 10}},
        {.projection = Camera::Projection::Orthographic, .position = {0, 4, -6}, .euler = {30, 0, 0}},
        {.euler = {0, 45, 0}, .rect = {0.25f, 0.5f, 0.5f, 0.5f}, .targetWidth = 240},
        {.position = {1, 2, -3}, .framing = {0.3f, 0.1f, 0.4f, 0.6f}},
        {.projection = Camera::Projection::Orthographic, .euler = {10, 20, 0}, .framing = {0.6f, 0.2f, 0.4f, 0.5f}},
    };
    // From the second set-up's camera, turned 135 degrees, the first point lies behind the view,
    // so the round trip has to hold for negative depth too.
    const Vec3 points[] = {{0, 0, 5}, {1.5f, -2, 7}, {-3, 1, 20}};
    for (const CameraSetup& setup : setups) {
        Camera& camera = Make(setup);
        for (Vec3 point : points) {
            const Vec3 screen = camera.WorldToScreenPoint(point);
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), point)) << "screen " << screen.x << "," << screen.y;
        }
    }
}

TEST_F(CameraMath, ViewportToScreenPointUsesThePixelRect)
{
    struct Case {
        engine::ViewRect rect;
        Vec3 viewport;
        Vec3 screen;
    } cases[] = {
        {{}, {0, 0, 1}, {0, 0, 1}},
        {{}, {1, 1, 2}, {800, 600, 2}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0}, {400, 300, 0}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 1, 0}, {600, 600, 0}},
        {{0, 0, 0.25f, 1}, {2, -1, 0}, {400, -600, 0}},
    };
    // Points outside 0 to 1 are not clamped: a rect a quarter of the screen wide is 200 pixels, so
    // viewport x = 2 gives 400, and y = -1 gives -600. z passes through unchanged both ways.
    for (const Case& c : cases) {
        Camera& camera = Make({.rect = c.rect});
        EXPECT_TRUE(Near(camera.ViewportToScreenPoint(c.viewport), c.screen));
        EXPECT_TRUE(Near(camera.ScreenToViewportPoint(c.screen), c.viewport));
    }
}

TEST_F(CameraMath, ProjectionPutsNearAtDepthZeroAndFarAtOne)
{
    for (auto projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        Camera& camera = Make({.projection = projection});
        // Set after Make, so the matrix has to follow the fields as they stand when it is asked
        // for.
        camera.nearClip = 0.5f;
        camera.farClip = 50;
        for (auto [distance, depth] : {std::pair {0.5f, 0.0f}, std::pair {50.0f, 1.0f}}) {
            const engine::Vec4 clip = camera.ProjectionMatrix() * engine::Vec4(0, 0, distance, 1);
            // Dividing by w gives the final depth, so one check serves both projections; only the
            // perspective one has a w that varies with distance.
            EXPECT_NEAR(clip.z / clip.w, depth, 1e-5f);
        }
    }
}
