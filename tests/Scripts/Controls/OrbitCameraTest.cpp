/*
 * Checks the orbit camera from its angle arithmetic up to simulated input. SphericalCoordinates is
 * tested alone, in radians; the fixture then wires a drag area, the camera work and the orbit
 * controller together, so that a press and a move travel through that chain and end as a new
 * camera position. The pinch tests build on the same fixture, adding two held touches and a zoom
 * component to the drag area. Fields and start positions are set before the first Step, because
 * the components take them up there.
 */
#include "Scripts/Controls/DragController.h"
#include "Scripts/Controls/PinchZoom.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/Controls/SphericalCoordinates.h"
#include "Scripts/UI/CameraMoveWork.h"
#include "Scripts/UI/CameraView.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/Errors.h"
#include "tests/Engine/UI/EventFixture.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace kelo {
namespace {

constexpr float kTolerance = 1e-3f;

// The start (10, 0, 0) lies at azimuth 0 and elevation 0, so the added angles are also the raw
// result. Azimuth is cyclic and comes back into one turn: 370 becomes 10, -90 becomes 270.
// Elevation is clamped to 0..89.9 instead, so -5 gives 0 and 120 gives 89.9, which keeps the
// camera above the floor and just short of the pole.
TEST(SphericalCoordinatesTest, WrapsTheAzimuthAndClampsTheElevation)
{
    struct Case {
        float azimuthDeg, elevationDeg; // added to the start at azimuth 0, elevation 0
        float wantAzimuthDeg, wantElevationDeg;
    };
    const Case cases[] = {
        {370, 10, 10, 10},
        {-90, 30, 270, 30},
        {720, 0, 0, 0},
        {-10, -5, 350, 0},
        {0, 120, 0, 89.9f},
        {359.5f, 89.9f, 359.5f, 89.9f},
    };
    for (const Case& c : cases) {
        SphericalCoordinates orbit({10, 0, 0}, 10);
        orbit.Rotate(c.azimuthDeg * engine::kDegToRad, c.elevationDeg * engine::kDegToRad);
        EXPECT_NEAR(orbit.Azimuth() * engine::kRadToDeg, c.wantAzimuthDeg, kTolerance) << c.azimuthDeg;
        EXPECT_NEAR(orbit.Elevation() * engine::kRadToDeg, c.wantElevationDeg, kTolerance) << c.elevationDeg;
    }
}

TEST(SphericalCoordinatesTest, ConvertsBothWays)
{
    // With x and z both -3 the azimuth lies in the third quadrant, 180 + 45 = 225, which a plain
    // arctangent of z / x would report as 45.
    const engine::Vec3 start(-3, 4, -3);
    SphericalCoordinates orbit(start, glm::length(start));
    EXPECT_NEAR(orbit.Azimuth() * engine::kRadToDeg, 225, kTolerance);
    const engine::Vec3 back = orbit.toCartesian();
    EXPECT_NEAR(glm::distance(back, start), 0, kTolerance);
    // A point below the floor is lifted onto it; one at the origin is on the horizon.
    EXPECT_EQ(SphericalCoordinates({0, -5, 5}, 7.07f).Elevation(), 0);
    // A radius of 0 must not lead to a division that leaves the elevation not a number.
    EXPECT_EQ(SphericalCoordinates({0, 0, 0}, 0).Elevation(), 0);
}

// An orthographic camera on the orbit, a drag area over the whole screen, the camera work.
class OrbitCameraTest : public testing_support::EventFixture {
protected:
    // The camera is placed before the first Step, since the orbit takes its radius of 500 and its
    // azimuth of 270 from that position. The target stands at the origin, so camera positions can
    // be read directly as offsets from the orbit's centre.
    void SetUp() override
    {
        cameraObject.GetTransform().SetPosition({0, 0, -500});
        camera.projection = engine::Camera::Projection::Orthographic;
        camera.orthographicSize = 100;
        camera.SetScreenSize(kScreenWidth, kScreenHeight);
        target.GetTransform().SetPosition({0, 0, 0});
        orbit.PlayerTr = target;
        orbit.yOffset = 50;
        drag = &MakeBox("Drag Area", {0, 0}, {800, 600}).AddComponent<DragController>();
        auto& work = world.CreateObject("Camera Work");
        auto& move = work.AddComponent<CameraMoveWork>();
        move.dragController = *drag;
        move.cameraController = orbit;
    }

    // The presets go in before the view's first Step, which starts the opening glide to preset 0.
    // The zoom of 60 differs from the camera's 100, so that the glide has a zoom change to show.
    CameraView& AddView(std::vector<engine::Vec2> presets)
    {
        auto& view = world.CreateObject("View").AddComponent<CameraView>();
        view.cameraController = orbit;
        view.zoom = 60;
        view.SetCameraViewPoints(std::move(presets));
        return view;
    }

    // Steps the glide to its end, writing down the azimuths it passes.
    std::vector<float> Glide()
    {
        std::vector<float> azimuths;
        // 40 frames of 0.02 s make 0.8 s, longer than the 0.5 s a glide takes, so the last azimuth
        // is the resting one.
        for (int i = 0; i < 40; ++i) {
            Step(1, 0.02);
            azimuths.push_back(orbit.Azimuth_deg());
        }
        return azimuths;
    }

    engine::GameObject& target = world.CreateObject("Robot");
    engine::GameObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    SphericalCameraController& orbit = cameraObject.AddComponent<SphericalCameraController>();
    DragController* drag = nullptr;
};

// yOffset raises the point looked at, not the centre of the orbit: the camera stays at height 0
// and tilts up towards (0, 50, 0).
TEST_F(OrbitCameraTest, StartsWhereItStandsAndLooksAtTheRaisedTarget)
{
    Step();
    EXPECT_NEAR(glm::distance(cameraObject.GetTransform().Position(), engine::Vec3(0, 0, -500)), 0, kTolerance);
    EXPECT_NEAR(orbit.Azimuth_deg(), 270, kTolerance);
    const engine::Vec3 look = glm::normalize(engine::Vec3(0, 50, 0) - engine::Vec3(0, 0, -500));
    EXPECT_NEAR(glm::distance(cameraObject.GetTransform().Forward(), look), 0, kTolerance);
}

TEST_F(OrbitCameraTest, SetPositionWrapsAndClampsDegrees)
{
    Step();
    orbit.SetPosition(-90, 30);
    EXPECT_NEAR(orbit.Azimuth_deg(), 270, kTolerance);
    EXPECT_NEAR(orbit.Elevation_deg(), 30, kTolerance);
    orbit.SetPosition(0, 120);
    EXPECT_NEAR(orbit.Elevation_deg(), 89.9f, kTolerance);
    // The radius never changes, whatever the angles.
    EXPECT_NEAR(glm::length(cameraObject.GetTransform().Position()), 500, 0.05f);
}

TEST_F(OrbitCameraTest, DraggingRightLowersTheAzimuthAndUpLowersTheElevation)
{
    Step();
    orbit.SetPosition(10, 40);
    Press({400, 300});
    MoveTo({420, 300});
    EXPECT_NEAR(orbit.Azimuth_deg(), 10 - 20 * 0.005f * engine::kRadToDeg, kTolerance);
    MoveTo({420, 310});
    EXPECT_NEAR(orbit.Elevation_deg(), 40 - 10 * 0.005f * engine::kRadToDeg, kTolerance);
    // A long drag to the right runs over the seam instead of stopping at 0.
    MoveTo({520, 310});
    EXPECT_NEAR(orbit.Azimuth_deg(), 360 + 10 - 120 * 0.005f * engine::kRadToDeg, 0.01f);
}

// While disabled, the controller ignores both the drag and SetPosition, so its angles stay at 10
// and 40 and the camera keeps the place it was given from outside.
TEST_F(OrbitCameraTest, SwitchedOffItLeavesTheCameraWhereSomethingElsePutIt)
{
    Step();
    orbit.SetPosition(10, 40);
    const engine::Vec3 placed = cameraObject.GetTransform().Position();
    orbit.SetEnabled(false);
    cameraObject.GetTransform().SetPosition(placed + engine::Vec3(5, 0, 0));
    Press({400, 300});
    MoveTo({460, 330});
    orbit.SetPosition(200, 10);
    EXPECT_EQ(cameraObject.GetTransform().Position(), placed + engine::Vec3(5, 0, 0));
    EXPECT_NEAR(orbit.Azimuth_deg(), 10, kTolerance);
    // Back on, it goes on from the orbit it kept.
    orbit.SetEnabled(true);
    // Just the 20 pixels since the last move count. The 60 by 30 pixels dragged while the
    // controller was off are not caught up, or the camera would jump.
    MoveTo({480, 330});
    EXPECT_NEAR(orbit.Azimuth_deg(), 10 - 20 * 0.005f * engine::kRadToDeg, kTolerance);
    EXPECT_NEAR(orbit.Elevation_deg(), 40, kTolerance);
}

// From 10 to 350 the short way is 20 degrees down through 0. Interpolating the plain numbers would
// sweep 340 degrees the other way and pass 180, which the check on each recorded azimuth would
// catch.
TEST_F(OrbitCameraTest, ThePresetGlideTakesTheShortWayAcrossTheSeam)
{
    struct Case {
        float from, to;
    };
    for (const Case c : {Case {10, 350}, Case {350, 10}}) {
        CameraView& view = AddView({{0, 0}, {c.to, 20}, {0, 0}, {0, 0}});
        Step();
        // The opening glide to preset 0 has to finish first; otherwise it would still be moving
        // the camera away from the start set next. The click then leads to preset 1, the one that
        // holds the goal.
        Glide();
        orbit.SetPosition(c.from, 20);
        view.OnCameraViewChangeButtonClicked();
        const std::vector<float> azimuths = Glide();
        for (float azimuth : azimuths)
            EXPECT_TRUE(azimuth <= 10.01f || azimuth >= 349.99f) << c.from << " to " << c.to << " passed " << azimuth;
        EXPECT_NEAR(azimuths.back(), c.to, kTolerance);
        world.Destroy(view.GetGameObject());
        // The view must be gone before the next case adds its own, or two views would steer the
        // same orbit.
        world.FlushDestroyed();
    }
}

TEST_F(OrbitCameraTest, OpensWithAGlideAndCyclesThroughFourPresets)
{
    CameraView& view = AddView({{30, 10}, {120, 20}, {210, 30}, {300, 40}});
    Step(1, 0.1);
    // From azimuth 0, elevation 0 toward preset 0, with the zoom on its way from 100 to 60.
    EXPECT_TRUE(view.OnMove());
    // One frame of 0.1 s is a fifth of the 0.5 s glide: azimuth 6 of 30, and zoom 92 on the way
    // from 100 to 60.
    EXPECT_NEAR(orbit.Azimuth_deg(), 30 * 0.2f, kTolerance);
    EXPECT_NEAR(camera.orthographicSize, 100 - 40 * 0.2f, kTolerance);
    Step(10, 0.1);
    EXPECT_FALSE(view.OnMove());
    EXPECT_NEAR(camera.orthographicSize, 60, kTolerance);
    // ViewCount is the index of the current preset and wraps from 3 to 0. The 1 s stepped after a
    // click is enough for a whole glide.
    for (int expected : {1, 2, 3, 0}) {
        view.OnCameraViewChangeButtonClicked();
        Step(10, 0.1);
        EXPECT_EQ(view.ViewCount(), expected);
        EXPECT_NEAR(orbit.Azimuth_deg(), view.CameraViewPoints()[expected].x, kTolerance);
        EXPECT_NEAR(orbit.Elevation_deg(), view.CameraViewPoints()[expected].y, kTolerance);
    }
    EXPECT_THROW(view.SetCameraViewPoints({{0, 0}}), engine::RangeError);
}

// Two fingers on the screen, a pinch zoom on the drag area.
class PinchZoomTest : public OrbitCameraTest {
protected:
    // The touches begin 200 pixels apart, and the Step makes that the distance the first SpreadTo
    // is measured against.
    void SetUp() override
    {
        OrbitCameraTest::SetUp();
        pinch = &drag->GetGameObject().AddComponent<PinchZoom>();
        pinch->targetCamera = camera;
        input().TouchBegan(0, {300, 300});
        input().TouchBegan(1, {500, 300});
        Step();
    }
    // Moves both fingers to the given distance apart in one frame.
    void SpreadTo(float distance)
    {
        input().TouchMoved(0, {400 - distance / 2, 300});
        input().TouchMoved(1, {400 + distance / 2, 300});
        Step();
    }

    PinchZoom* pinch = nullptr;
};

// The change counts from the previous frame, not from the start of the pinch. So 200 to 100 adds
// 10 to the size, 100 to 300 takes off 20, and 300 to 1100 would take off 80 but stops at the
// lower limit of 45. The next case starts from the clamped 45, not from the 10 that was cut off.
TEST_F(PinchZoomTest, ClosingZoomsOutWithinTheLimits)
{
    struct Case {
        float distance;
        float size;
    };
    // From 200 pixels apart; each pixel of change moves the size by 0.1.
    const Case cases[] = {{100, 110}, {300, 90}, {1100, 45}, {1000, 55}, {0, 155}, {0, 155}, {1800, 45}};
    float size = 100;
    for (const Case& c : cases) {
        SpreadTo(c.distance);
        size = c.size;
        EXPECT_NEAR(camera.orthographicSize, size, kTolerance) << c.distance;
    }
    // The distance has no sign. From 1800 to 10 the size would grow by 179 to 224 and stops at the
    // upper limit of 200.
    SpreadTo(-10); // crossing fingers: 10 apart
    EXPECT_NEAR(camera.orthographicSize, std::min(200.0f, size + 179), kTolerance);
}

// The limits are 45..200 for the orthographic size and 0.1..179.9 degrees for the field of view.
// They hold for a value set from elsewhere too, as soon as two fingers are down.
TEST_F(PinchZoomTest, EveryTwoFingerFrameClampsEvenWithoutMovement)
{
    struct Case {
        engine::Camera::Projection projection;
        float start, want;
    };
    const Case cases[] = {
        {engine::Camera::Projection::Orthographic, 300, 200},
        {engine::Camera::Projection::Orthographic, 10, 45},
        {engine::Camera::Projection::Orthographic, 120, 120},
        {engine::Camera::Projection::Perspective, 190, 179.9f},
        {engine::Camera::Projection::Perspective, 0, 0.1f},
    };
    for (const Case& c : cases) {
        camera.projection = c.projection;
        float& zoom
            = c.projection == engine::Camera::Projection::Orthographic ? camera.orthographicSize : camera.fieldOfView;
        zoom = c.start;
        Step(); // both fingers stay where they are
        EXPECT_NEAR(zoom, c.want, kTolerance) << c.start;
    }
}

TEST_F(PinchZoomTest, PerspectiveFieldOfViewStaysInItsRange)
{
    camera.projection = engine::Camera::Projection::Perspective;
    camera.fieldOfView = 60;
    SpreadTo(100);
    EXPECT_NEAR(camera.fieldOfView, 70, kTolerance);
    // 1800 pixels of spreading would take 180 off the 70 degrees; the result stops at 0.1 instead
    // of turning negative.
    SpreadTo(1900);
    EXPECT_NEAR(camera.fieldOfView, 0.1f, kTolerance);
}

// The remaining finger travels 200 pixels without zooming. It is lifted before the wheel turns,
// and the mouse is put inside the drag area; one notch up then zooms in like a spread of
// kPixelsPerWheelNotch pixels.
TEST_F(PinchZoomTest, TheWheelZoomsOverTheAreaButOneFingerDoesNot)
{
    input().TouchEnded(1, {500, 300});
    Step();
    input().TouchMoved(0, {100, 300});
    Step();
    EXPECT_NEAR(camera.orthographicSize, 100, kTolerance);
    input().TouchEnded(0, {100, 300});
    input().MouseMove({400, 300});
    input().Wheel({0, 1});
    Step();
    EXPECT_NEAR(camera.orthographicSize, 100 - PinchZoom::kPixelsPerWheelNotch * 0.1f, kTolerance);
}

} // namespace
} // namespace kelo
