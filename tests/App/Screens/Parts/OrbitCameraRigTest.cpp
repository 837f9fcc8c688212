/*
 * Builds the orbit camera and its controls from a view described in millimetres, once for each
 * world scale, and checks that distances, zoom and clip planes come out multiplied by that scale.
 * The camera is built first because the controls take it as an argument. The checks start once the
 * opening glide has ended, since the glide changes the zoom.
 */
#include "App/Screens/Parts/OrbitCameraRig.h"

#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Scripts/Controls/PinchZoom.h"
#include "Scripts/Controls/SphericalCameraController.h"
#include "Scripts/UI/CameraView.h"
#include "tests/Support/EngineFixture.h"

#include <glm/geometric.hpp>

namespace kelo {
namespace {

// The same rig in millimetres (the title) and in metres (the physics screens).
class OrbitCameraRigTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override
    {
        world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        target = &world.CreateObject("Target");
        // These numbers stay in millimetres for both scales; the rig converts them with the
        // `scale` passed beside them.
        view.start = {0, 160, -560};
        view.lookHeight = 62;
        view.startZoom = 150;
        view.presetZoom = 120;
        view.viewPoints = {{235, 22}, {300, 14}, {160, 30}, {250, 62}};
        camera = &OrbitCameraRig::BuildCamera(world, *target, view, scale);
        engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Overlay").GetGameObject();
        glide = &OrbitCameraRig::BuildControls(world, canvas, *camera, view, scale);
        pinch = world.Find("Orbit Area")->GetComponent<PinchZoom>();
    }

    const WorldScale scale {GetParam()};
    OrbitCameraRig::View view;
    engine::GameObject* target = nullptr;
    engine::Camera* camera = nullptr;
    CameraView* glide = nullptr;
    PinchZoom* pinch = nullptr;
};

TEST_P(OrbitCameraRigTest, DistancesZoomAndPinchFollowTheWorldsScale)
{
    // A hundredth of a millimetre in world units, so both scales are checked equally strictly.
    const float tolerance = scale.Of(0.01f);
    Step(40); // the opening glide to the first preset takes half a second
    ASSERT_FALSE(glide->OnMove());
    const auto* orbit = camera->GetComponent<SphericalCameraController>();
    // The target stands at the origin, so the length of the position is the orbit distance: (0,
    // 160, -560) is about 582.4 mm away.
    EXPECT_NEAR(glm::length(camera->GetTransform().Position()), scale.Of(glm::length(view.start)), tolerance);
    EXPECT_NEAR(orbit->LookPosition().y, scale.Of(62), tolerance);
    // The preset's zoom, not the 150 the view starts with, because the glide has finished.
    EXPECT_NEAR(camera->orthographicSize, scale.Of(120), tolerance);
    EXPECT_NEAR(camera->nearClip, scale.Of(1), tolerance);
    EXPECT_NEAR(camera->farClip, scale.Of(2000), tolerance);

    struct Case {
        float pinchPixels;
        float sizeMillimetres;
    };
    // Closing the fingers zooms out, 0.1 mm of size per pixel, within 45..200 mm.
    const Case cases[] = {{-1e6f, 45}, {100, 55}, {1e6f, 200}, {-300, 170}};
    // Each pinch continues from the size the previous one left: 120 is cut off at 45, 100 pixels
    // add 10 to give 55, the next is cut off at 200, and -300 takes 30 away to give 170.
    // Reordering the cases changes the expected sizes.
    for (const Case& c : cases) {
        pinch->Zoom(c.pinchPixels);
        EXPECT_NEAR(camera->orthographicSize, scale.Of(c.sizeMillimetres), tolerance) << c.pinchPixels;
    }
}

// The parameter is a plain float, which the fixture wraps into a WorldScale again.
INSTANTIATE_TEST_SUITE_P(Scales, OrbitCameraRigTest,
    ::testing::Values(WorldScale::Millimetres().unitsPerMillimetre, WorldScale::Metres().unitsPerMillimetre));

} // namespace
} // namespace kelo
