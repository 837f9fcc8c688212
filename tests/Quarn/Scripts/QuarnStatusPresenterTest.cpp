/*
 * Checks where gauges and their connecting lines are placed around the projected axis points of a
 * robot, and what text the gauges show. The placement tests call the presenter's static functions
 * with plain 2D points, so their results can be worked out by hand. The fixture tests then run the
 * whole chain: the pose controller moves the model, the camera projects the axis points, and the
 * presenter converts them to canvas units, places the gauges and writes the angles. Both halves
 * expect the same numbers: 400 units outward, heights from -200 to 300, and lines shortened by
 * 190.
 */
#include "Quarn/Scripts/QuarnStatusPresenter.h"

#include "Engine/Core/Camera.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Quarn/Scripts/QuarnModelFrameGenerator.h"
#include "Quarn/Scripts/QuarnPoseController.h"
#include "Tesk/Scripts/QuarnStatusInfoExpressor.h"
#include "UIControls/PeltoGauge.h"
#include "tests/Engine/UI/UiFixture.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace kelo {
namespace {

constexpr float kTolerance = 0.01f;
// Marks a gauge that has no position. NaN compares unequal to itself, so the checks below need
// std::isnan.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Each gauge stands 400 units from its point, directed away from the centroid, with its height
// then clamped to -200..300. For (100, 100) and centroid (0, 0) the push is 282.84 per axis,
// giving (382.84, 382.84) and, after the clamp, (382.84, 300). Without a spacing argument gauges
// are not separated, so two in the third case both stay at (0, 300).
TEST(QuarnStatusPresenterPlacementTest, PushesGaugesOutFromTheCentroidWithinTheBand)
{
    struct Case {
        std::vector<engine::Vec2> points;
        std::vector<engine::Vec2> gauges;
    };
    const Case cases[] = {
        {{{100, 100}, {-100, -100}, {100, -100}, {-100, 100}},
            {{382.84f, 300}, {-382.84f, -200}, {382.84f, -200}, {-382.84f, 300}}},
        {{{0, 100}, {0, -100}, {200, 0}, {-200, 0}}, {{0, 300}, {0, -200}, {600, 0}, {-600, 0}}},
        // A point on the centroid has no direction: its gauge goes straight up.
        {{{0, 0}, {50, 0}, {-50, 0}, {0, 0}}, {{0, 300}, {450, 0}, {-450, 0}, {0, 300}}},
    };
    for (const Case& c : cases) {
        const auto placements = QuarnStatusPresenter::FromCenter(c.points);
        ASSERT_EQ(placements.size(), c.gauges.size());
        for (std::size_t i = 0; i < placements.size(); ++i) {
            EXPECT_NEAR(placements[i].gauge.x, c.gauges[i].x, kTolerance) << i;
            EXPECT_NEAR(placements[i].gauge.y, c.gauges[i].y, kTolerance) << i;
        }
    }
}

// The line is centred halfway between point and gauge and is 190 shorter than their distance, with
// a minimum of 1. From (0, 100) to (0, 300) that gives 200 - 190 = 10 at 90 degrees. In the last
// case 150 - 190 would be negative, hence the stub.
TEST(QuarnStatusPresenterPlacementTest, LinesJoinEachPointToItsGaugeShortenedAtBothEnds)
{
    const engine::Vec2 points[] = {{0, 100}, {0, -100}, {200, 0}, {-200, 0}};
    const auto lines = QuarnStatusPresenter::FromCenter(points);
    EXPECT_NEAR(lines[0].lineLength, 200 - 190, kTolerance);
    EXPECT_NEAR(lines[0].lineDegrees, 90, kTolerance);
    EXPECT_NEAR(glm::distance(lines[0].lineCentre, engine::Vec2(0, 200)), 0, kTolerance);
    EXPECT_NEAR(lines[3].lineLength, 400 - 190, kTolerance);
    EXPECT_NEAR(lines[3].lineDegrees, 180, kTolerance);
    // A gauge clamped to 150 units from its point leaves no line: a stub of 1.
    const engine::Vec2 close[] = {{0, 150}, {0, -150}, {0, 0}, {0, 0}};
    EXPECT_EQ(QuarnStatusPresenter::FromCenter(close)[0].lineLength, 1);
}

// Only x moves. The sideways gap needed is sqrt(spacing² - dy²), so a height difference of 90
// needs 120: gauges at 0 and 10 spread about their middle 5 to -55 and 65. For the pair and
// neighbour, subtracting the offsets 0, 150 and 300 from 0, 0 and 200 leaves 0, -150 and -100.
// Their mean, -83.333, is where the block starts.
TEST(QuarnStatusPresenterPlacementTest, GaugesTooCloseMoveApartSidewaysByTheLeastAmount)
{
    struct Case {
        const char* what;
        std::vector<engine::Vec2> gauges;
        std::vector<float> wantX;
    };
    // Spacing 150 throughout.
    const Case cases[] = {
        {"two on one level share the shift", {{-50, -200}, {50, -200}}, {-75, 75}},
        {"three in a row spread about their middle", {{0, 300}, {10, 300}, {20, 300}}, {-140, 10, 160}},
        // The pair first pushes the third, and then all three shift as one block.
        {"a pair and a neighbour", {{0, 0}, {0, 0}, {200, 0}}, {-83.333f, 66.667f, 216.667f}},
        {"different heights need less room", {{0, 0}, {10, 90}}, {-55, 65}},
        {"far enough apart sideways", {{-200, 0}, {200, 0}}, {-200, 200}},
        {"far enough apart in height", {{0, 0}, {0, 150}}, {0, 0}},
        {"the order from left to right is kept", {{60, 0}, {-60, 0}}, {75, -75}},
        {"a gauge without a position is left out", {{-10, 0}, {kNaN, 0}, {10, 0}}, {-75, kNaN, 75}},
    };
    for (const Case& c : cases) {
        std::vector<engine::Vec2> gauges = c.gauges;
        // Works on a copy because the function changes its argument in place, and the original
        // heights are needed for the comparison below.
        QuarnStatusPresenter::SeparateAlongBand(gauges, 150);
        for (std::size_t i = 0; i < gauges.size(); ++i) {
            if (std::isnan(c.wantX[i])) {
                EXPECT_TRUE(std::isnan(gauges[i].x)) << c.what;
                continue;
            }
            EXPECT_NEAR(gauges[i].x, c.wantX[i], kTolerance) << c.what << ", gauge " << i;
            EXPECT_EQ(gauges[i].y, c.gauges[i].y) << c.what << ", gauge " << i;
        }
    }
}

TEST(QuarnStatusPresenterPlacementTest, SeparatedGaugesNeverOverlapAndTheirLinesFollowThem)
{
    // Points of an arm seen from many sides: often two or three gauges land on one edge of
    // the band.
    std::uint32_t seed = 12345;
    // A fixed seed gives the same points on every run, so a failing round can be repeated.
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies from -200
    // up to but not including 200.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 400 - 200;
    };
    for (int round = 0; round < 300; ++round) {
        const engine::Vec2 points[] = {{next(), next()}, {next(), next()}, {next(), next()}, {next(), next()}};
        const auto placements = QuarnStatusPresenter::FromCenter(points, 186);
        for (std::size_t i = 0; i < 4; ++i) {
            const auto& p = placements[i];
            EXPECT_GE(p.gauge.y, QuarnStatusPresenter::kGaugeMinY);
            EXPECT_LE(p.gauge.y, QuarnStatusPresenter::kGaugeMaxY);
            // The midpoint is taken from the final gauge position, so this fails if lines are
            // computed before the gauges are moved apart.
            EXPECT_NEAR(glm::distance(p.lineCentre, (p.gauge + points[i]) * 0.5f), 0, kTolerance);
            for (std::size_t j = i + 1; j < 4; ++j)
                EXPECT_GT(glm::distance(p.gauge, placements[j].gauge), 186 - 0.05f) << "round " << round;
        }
    }
}

// The kinematic robot seen by a camera, with four gauges and the status text.
class QuarnStatusPresenterTest : public testing_support::UiFixture {
protected:
    // Builds a scene whose numbers stay simple. An orthographic size of 300 is half the view
    // height, so on the 800 x 600 screen one world unit is one pixel. The four axis points lie 100
    // units left, above, right and below the origin the camera faces, so their centroid is the
    // centre and each gauge is pushed straight outward.
    void SetUp() override
    {
        auto& cameraObject = world.CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -100});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->projection = engine::Camera::Projection::Orthographic;
        camera->orthographicSize = 300;
        camera->SetScreenSize(kScreenWidth, kScreenHeight);
        auto& robot = world.CreateObject("Robot");
        generator = &robot.AddComponent<QuarnModelFrameGenerator>();
        controller = &robot.AddComponent<QuarnPoseController>();
        controller->quarnModelFrameGenerator = *generator;
        controller->deviceController = robot.AddComponent<QuarnDeviceController>();
        engine::GameObject& layer = MakeObject("Gauges", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        presenter = &layer.AddComponent<QuarnStatusPresenter>();
        presenter->targetCanvas = canvas;
        presenter->targetCamera = *camera;
        presenter->robotPoseController = *controller;
        const engine::Vec3 at[] = {{-100, 0, 0}, {0, 100, 0}, {100, 0, 0}, {0, -100, 0}};
        engine::Ref<engine::GameObject>* points[]
            = {&presenter->axis1, &presenter->axis2, &presenter->axis3, &presenter->axis4};
        engine::Ref<PeltoGauge>* gaugeRefs[]
            = {&presenter->axisGauge1, &presenter->axisGauge2, &presenter->axisGauge3, &presenter->axisGauge4};
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& point = world.CreateObject("Axis " + std::to_string(i + 1));
            point.GetTransform().SetPosition(at[i]);
            *points[i] = point;
            engine::GameObject& gauge = MakeObject("Gauge " + std::to_string(i + 1), layer, {});
            gauges[i] = &gauge.AddComponent<PeltoGauge>();
            gauges[i]->valueText = MakeObject("Value", gauge, {}).AddComponent<engine::Text>();
            *gaugeRefs[i] = *gauges[i];
        }
        presenter->lineFactory = {"Line", [](engine::GameObject& root) { engine::RectTransform::Of(root); }};
    }

    engine::Camera* camera = nullptr;
    QuarnModelFrameGenerator* generator = nullptr;
    QuarnPoseController* controller = nullptr;
    QuarnStatusPresenter* presenter = nullptr;
    PeltoGauge* gauges[4] {};
};

// 30 steps of 0.01 s turn the shoulder by about 38 * 0.3 = 11.4 degrees, well short of its target,
// so a gauge showing the requested pose instead of the current one would fail. The text drops the
// fraction: 78.6 would read 78.
TEST_F(QuarnStatusPresenterTest, GaugesShowTheModelsCurrentAnglesWhileItMoves)
{
    Step();
    EXPECT_EQ(gauges[0]->valueText->GetText(), "90\u02DA");
    const float pose[] = {0, 135, 90, 90, 90, 90};
    controller->SetPose(pose);
    Step(30, 0.01);
    // Speed 3: the shoulder runs at 38 degrees a second toward 0, the elbow at half that.
    const auto now = QuarnControlInfo::From(generator->ControlInfo());
    EXPECT_GT(now->Pose[0], 0);
    EXPECT_LT(now->Pose[0], 90);
    EXPECT_EQ(gauges[0]->valueText->GetText(), std::to_string(int(now->Pose[0])) + "\u02DA");
    EXPECT_EQ(gauges[1]->valueText->GetText(), std::to_string(int(now->Pose[1])) + "\u02DA");
}

// Gauge 1 lands at -100 - 400 = -500. Gauges 2 and 4 would reach 500 and -500 but are clamped to
// 300 and -200. The line of axis 3 runs from 100 to 500, so its centre is 300 and its width 210.
TEST_F(QuarnStatusPresenterTest, PlacesGaugesAndLinesInTheCanvasCentredLayer)
{
    Step();
    ASSERT_EQ(presenter->lines().size(), 4u);
    EXPECT_EQ(presenter->lines()[0]->Parent(), &presenter->GetGameObject());
    // The view matches the canvas, so the axis points are 100 canvas units from the centre.
    const float unit = 100;
    EXPECT_NEAR(gauges[0]->GetTransform().LocalPosition().x, -unit - 400, kTolerance);
    EXPECT_NEAR(gauges[1]->GetTransform().LocalPosition().y, 300, kTolerance);
    EXPECT_NEAR(gauges[3]->GetTransform().LocalPosition().y, -200, kTolerance);
    const auto& line = engine::RectTransform::Of(presenter->lines()[2].Required());
    EXPECT_NEAR(line.Width(), 400 - 190, kTolerance);
    EXPECT_NEAR(line.GetTransform().LocalPosition().x, unit + 200, kTolerance);
}

// Guards against mixing pixels with canvas units. The axis point is 100 pixels left of the centre,
// or about 219 canvas units at this scale, so the gauge belongs near -619. On screen the 400 units
// shrink to about 183 pixels.
TEST_F(QuarnStatusPresenterTest, OnAScaledCanvasGaugesAreInCanvasUnits)
{
    // The title's overlay: laid out for 1920 x 1200, shown on an 800 x 600 window, so one
    // canvas unit is 0.456 pixels.
    canvas.SetReferenceResolution({1920, 1200});
    canvas.SetMatchWidthOrHeight(0.5f);
    const float scale = canvas.ScaleFactor();
    ASSERT_NEAR(scale, std::sqrt(800.0f / 1920 * 600.0f / 1200), 1e-4f);
    Step();
    // The axis point at world x -100 is an eighth of the view left of the centre.
    const float pointX = -0.125f * kScreenWidth / scale;
    const engine::Vec3 gauge = gauges[0]->GetTransform().LocalPosition();
    EXPECT_NEAR(gauge.x, pointX - 400, kTolerance);
    EXPECT_NEAR(gauge.y, 0, kTolerance);
    // And on screen it stands 400 canvas units, in pixels, left of its axis point's pixel.
    const engine::Vec3 pointPixel = camera->WorldToScreenPoint({-100, 0, 0});
    EXPECT_NEAR(gauges[0]->GetTransform().Position().x, pointPixel.x - 400 * scale, 0.05f);
}

TEST_F(QuarnStatusPresenterTest, TheExpressorCopiesTheStatusText)
{
    auto& label = MakeObject("Status", {}).AddComponent<engine::Text>();
    auto& expressor = label.GetGameObject().AddComponent<QuarnStatusInfoExpressor>();
    expressor.robotPoseController = *controller;
    expressor.statusInfo = label;
    Step();
    EXPECT_EQ(label.GetText(), controller->StatusText());
    // Equality alone would also hold if both texts were empty, so this checks that a real angle is
    // shown.
    EXPECT_NE(label.GetText().find("(1) : 90\u02DA"), std::string::npos);
}

} // namespace
} // namespace kelo
