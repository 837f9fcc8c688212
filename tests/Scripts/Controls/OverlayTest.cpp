/*
 * Checks the elements drawn over the 3D view: labels and arrows that follow world objects, the
 * axes indicator, and the panel switch. They rest on one mapping, from a world point through the
 * camera to canvas units measured from the centre, which is tested first without and then with
 * canvas scaling. The fixture's camera makes that mapping easy to follow, at 50 canvas units per
 * world unit. A test changes the target, camera or canvas and then calls Step, in which the
 * followers place themselves anew.
 */
#include "Scripts/Controls/CanvasPositioningExtensions.h"
#include "Scripts/Controls/CoordinateSystemDisplayer.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/Controls/VisibilityController.h"
#include "Scripts/Controls/WorldObjectFollower.h"
#include "Scripts/Controls/WorldObjectFollowerArrow.h"

#include "Engine/Core/Camera.h"
#include "Engine/UI/Text.h"
#include "tests/Engine/UI/UiFixture.h"

#include <cmath>

namespace kelo {
namespace {

constexpr float kTolerance = 1e-3f;

// An 800 x 600 canvas and an orthographic camera at -z looking at the origin; its view spans
// x -8..8 and y -6..6 world units.
class OverlayTest : public testing_support::UiFixture {
protected:
    // The orthographic size is half the view's height, so 6 together with the 4:3 screen gives the
    // half width of 8.
    void SetUp() override
    {
        camera.projection = engine::Camera::Projection::Orthographic;
        camera.orthographicSize = 6;
        camera.SetScreenSize(kScreenWidth, kScreenHeight);
        cameraObject.GetTransform().SetPosition({0, 0, -20});
    }

    // Anchors and pivot sit at the centre, so an element's anchored position can be compared
    // directly with a canvas position.
    engine::GameObject& Element(const char* name, float width)
    {
        return MakeObject(name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, 10}});
    }
    // Angles are brought into one turn, so an arrow pointing down reads 270 whether it was set as
    // 270 or -90.
    float TurnOf(const engine::GameObject& object) const
    {
        return engine::NormalizeAngle(object.GetTransform().LocalEulerAngles().z);
    }

    engine::GameObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& part = world.CreateObject("Model Part");
};

// The camera is orthographic, so depth does not alter the result: (-4, 3) maps to (-200, 150) at z
// 5 just as it would at 0. The z of the result is 0 even for the point behind the camera.
TEST_F(OverlayTest, WorldPointsMapToCanvasUnitsFromTheCentre)
{
    struct Case {
        engine::Vec3 world;
        engine::Vec2 canvas;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0}},
        {{8, 6, 0}, {400, 300}},
        {{-4, 3, 5}, {-200, 150}},
        // Behind the camera still gives a position.
        {{8, -6, -40}, {400, -300}},
    };
    for (const Case& c : cases) {
        const engine::Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(canvas, c.world, &camera);
        EXPECT_NEAR(at.x, c.canvas.x, kTolerance) << c.world.x;
        EXPECT_NEAR(at.y, c.canvas.y, kTolerance) << c.world.y;
        EXPECT_EQ(at.z, 0);
    }
    // Without a camera, the main camera: the window camera drawn first.
    auto& later = world.CreateObject("Later").AddComponent<engine::Camera>();
    // A higher depth is drawn later, so this second camera must not displace the fixture's own as
    // main camera.
    later.depth = 5;
    EXPECT_EQ(CanvasPositioningExtensions::MainCamera(world), &camera);
}

TEST_F(OverlayTest, OnAScaledCanvasPositionsAreCanvasUnitsAndFollowersStayOnTheirTargets)
{
    // Laid out for 1920 x 1200, as the title's overlay, and shown on three windows.
    canvas.SetReferenceResolution({1920, 1200});
    canvas.SetMatchWidthOrHeight(0.5f);
    auto& follower = Element("Label", 10).AddComponent<WorldObjectFollower>();
    follower.targetObject = part;
    follower.canvas = canvas;
    follower.targetCamera = camera;
    part.GetTransform().SetPosition({-4, 3, 5});
    struct Case {
        int width, height;
        engine::Vec2 corner; // the view's top-right corner, in canvas units
    };
    const Case cases[] = {{800, 600, {876.36f, 657.27f}}, {1280, 800, {960, 600}}, {1920, 1080, {1011.93f, 569.21f}}};
    for (const Case& c : cases) {
        // Canvas and camera must get the same size. The aspect changes with it, and the world x of
        // the view's right edge is therefore worked out again for each window.
        canvas.SetScreenSize(c.width, c.height);
        camera.SetScreenSize(c.width, c.height);
        const float halfWidth = camera.orthographicSize * camera.Aspect();
        const engine::Vec3 corner
            = CanvasPositioningExtensions::WorldToCanvasPosition(canvas, {halfWidth, 6, 0}, &camera);
        EXPECT_NEAR(corner.x, c.corner.x, 0.01f) << c.width;
        EXPECT_NEAR(corner.y, c.corner.y, 0.01f) << c.width;
        Step();
        // The transform of an element on this canvas is in screen pixels, not canvas units, so it
        // is compared with the camera's pixel. A follower that left out the scale would match just
        // where the scale is 1.
        const engine::Vec3 pixel = camera.WorldToScreenPoint(part.GetTransform().Position());
        const engine::Vec3 at = follower.GetTransform().Position();
        EXPECT_NEAR(at.x, pixel.x, 0.01f) << c.width;
        EXPECT_NEAR(at.y, pixel.y, 0.01f) << c.width;
    }
}

// The offset is in canvas units and is added after the mapping: (4, -3) maps to (200, -150), and
// adding (15, -20) gives (215, -170). No targetCamera is set, so the follower has to find the
// camera by itself.
TEST_F(OverlayTest, AFollowerSitsOnItsTargetPlusTheOffset)
{
    engine::GameObject& label = Element("Label", 80);
    auto& follower = label.AddComponent<WorldObjectFollower>();
    follower.targetObject = part;
    follower.canvas = canvas;
    follower.xOffset = 15;
    follower.yOffset = -20;
    Step();
    EXPECT_EQ(engine::RectTransform::Of(label).AnchoredPosition(), engine::Vec2(15, -20));
    part.GetTransform().SetPosition({4, -3, 0});
    Step();
    EXPECT_EQ(engine::RectTransform::Of(label).AnchoredPosition(), engine::Vec2(215, -170));
}

// World y points up the screen, so the arrow turns by 90 degrees. Its pivot is its middle, so it
// is moved half its length, 30 of 60, along that direction to make its tail start at the target.
// The caption is turned back by the same angle to stay readable.
TEST_F(OverlayTest, AnArrowRunsAlongItsAxesFromTheTargetWithAnUprightCaption)
{
    engine::GameObject& arrow = Element("Arrow", 60);
    engine::GameObject& caption = MakeObject("Caption", arrow, {});
    caption.AddComponent<engine::Text>();
    auto& follower = arrow.AddComponent<WorldObjectFollowerArrow>();
    follower.targetObject = part;
    follower.canvas = canvas;
    follower.directioningY = true;
    Step();
    EXPECT_NEAR(TurnOf(arrow), 90, kTolerance);
    EXPECT_NEAR(glm::distance(engine::RectTransform::Of(arrow).AnchoredPosition(), engine::Vec2(0, 30)), 0, kTolerance);
    EXPECT_NEAR(
        glm::distance(caption.GetTransform().Rotation() * engine::Vec3(1, 0, 0), engine::Vec3(1, 0, 0)), 0, kTolerance);
    // Looking straight down the y axis the direction is undefined: the arrow points right.
    cameraObject.GetTransform().SetPosition({0, 20, 0});
    // The view direction is now the y axis, so up has to be given as z; y would be parallel to it.
    cameraObject.GetTransform().LookAt({0, 0, 0}, {0, 0, 1});
    Step();
    EXPECT_NEAR(TurnOf(arrow), 0, kTolerance);
    EXPECT_NEAR(glm::distance(engine::RectTransform::Of(arrow).AnchoredPosition(), engine::Vec2(30, 0)), 0, kTolerance);
}

// The labels use the robot's axes, in which z is up, so the arrow named Z follows world y and the
// one named Y follows world z.
TEST_F(OverlayTest, TheAxesIndicatorTurnsWithTheOrbit)
{
    engine::GameObject& indicator = Element("Indicator", 0);
    auto& axes = indicator.AddComponent<CoordinateSystemDisplayer>();
    axes.targetCanvas = canvas;
    axes.targetCamera = camera;
    engine::GameObject* arrows[3];
    const char* names[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        arrows[i] = &MakeObject(names[i], indicator, {});
        MakeObject("Letter", *arrows[i], {});
    }
    axes.axisX = *arrows[0];
    axes.axisY = *arrows[1];
    axes.axisZ = *arrows[2];
    auto& orbit = cameraObject.AddComponent<SphericalCameraController>();
    // The elevation of 20 matters: at 0 the camera would look straight along world z, and that
    // axis would have no direction on the screen.
    orbit.SetPosition(270, 20);
    Step();
    // From the front: x to the right, the robot's z (world y) up, y (world z) up the screen too.
    EXPECT_NEAR(TurnOf(*arrows[0]), 0, kTolerance);
    EXPECT_NEAR(TurnOf(*arrows[2]), 90, kTolerance);
    EXPECT_NEAR(TurnOf(*arrows[1]), 90, kTolerance);
    // The letter's own turn cancels that of its arrow, so the two add up to an upright 0.
    EXPECT_NEAR(engine::NormalizeAngle(arrows[0]->Child(0)->GetTransform().LocalEulerAngles().z + TurnOf(*arrows[0])),
        0, kTolerance);
    // Seen from the opposite side, x runs to the left, and world z comes towards the raised camera
    // and so points down the screen.
    orbit.SetPosition(90, 20);
    Step();
    EXPECT_NEAR(TurnOf(*arrows[0]), 180, kTolerance);
    EXPECT_NEAR(TurnOf(*arrows[1]), 270, kTolerance);
}

// The component sits on the panel it hides, so Show has to work while its own object is inactive.
TEST_F(OverlayTest, VisibilityShowsAndHidesItsPanel)
{
    engine::GameObject& panel = Element("Panel", 10);
    auto& visibility = panel.AddComponent<VisibilityController>();
    visibility.Hide();
    EXPECT_FALSE(panel.ActiveSelf());
    visibility.Show();
    EXPECT_TRUE(panel.ActiveSelf());
}

} // namespace
} // namespace kelo
