#include "Scripts/Controls/ViewFraming.h"

#include "Engine/Core/Camera.h"
#include "Engine/UI/Image.h"
#include "tests/Engine/UI/UiFixture.h"

#include <string>
#include <vector>

namespace kelo {
namespace {

using engine::RectF;

TEST(ViewFramingFrame, TheLargestFreePartHoldsTheTallestBox)
{
    struct Case {
        const char* name;
        RectF window;
        std::vector<RectF> covers;
        float aspect;
        float margin;
        RectF frame;
    };
    const Case cases[] = {
        {"nothing covers", {0, 0, 800, 600}, {}, 1, 0, {0, 0, 800, 600}},
        {"a left column", {0, 0, 800, 600}, {{0, 0, 200, 600}}, 1, 0, {200, 0, 600, 600}},
        {"a right column and a bottom strip", {0, 0, 1000, 600}, {{700, 0, 300, 600}, {0, 0, 1000, 100}}, 1, 0,
            {0, 100, 700, 500}},
        {"a narrow gap frames the box across it, centred", {0, 0, 800, 600}, {{0, 0, 300, 600}, {500, 0, 300, 600}}, 1,
            0, {300, 200, 200, 200}},
        {"the margin keeps clear of the panels", {0, 0, 800, 600}, {{0, 0, 200, 600}}, 1, 10, {210, 5, 590, 590}},
        {"the wider of two gaps", {0, 0, 1000, 600}, {{300, 0, 100, 600}}, 1, 0, {400, 0, 600, 600}},
        {"beside a corner panel rather than above it", {0, 0, 1000, 600}, {{600, 0, 400, 400}}, 1, 0, {0, 0, 600, 600}},
        {"a wide box in an unhindered window", {0, 0, 1000, 600}, {}, 2, 0, {0, 50, 1000, 500}},
        {"a cover outside the window counts for nothing", {0, 0, 800, 600}, {{900, 0, 100, 600}}, 1, 0,
            {0, 0, 800, 600}},
        {"a window fully covered keeps the whole window", {0, 0, 800, 600}, {{0, 0, 800, 600}}, 1, 0, {0, 0, 800, 600}},
        {"a box a few pixels taller yields to a part twice as large", {0, 0, 1000, 1000},
            {{0, 500, 302, 500}, {0, 0, 300, 480}, {700, 0, 300, 1000}}, 1, 0, {302, 301, 398, 398}},
        {"a window that does not start at the origin", {100, 50, 800, 600}, {{100, 50, 200, 600}}, 1, 0,
            {300, 50, 600, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ViewFraming::Frame(c.window, c.covers, c.aspect, c.margin), c.frame) << c.name;
}

// An 800 x 600 canvas and the camera drawing into the same window.
class ViewFramingTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        camera.SetScreenSize(kScreenWidth, kScreenHeight);
        framing.margin = 0;
    }
    engine::GameObject& Panel(
        const std::string& name, engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 size)
    {
        engine::GameObject& object = MakeObject(name, parent, {anchor, anchor, anchor, {0, 0}, size});
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::GameObject& Layer(const std::string& name, engine::GameObject& parent)
    {
        return MakeObject(name, parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    }
    void ExpectFraming(const engine::ViewRect& expected, const char* when) const
    {
        EXPECT_FLOAT_EQ(camera.framing.x, expected.x) << when;
        EXPECT_FLOAT_EQ(camera.framing.y, expected.y) << when;
        EXPECT_FLOAT_EQ(camera.framing.width, expected.width) << when;
        EXPECT_FLOAT_EQ(camera.framing.height, expected.height) << when;
    }

    engine::GameObject& cameraObject = world.CreateObject("Camera");
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    ViewFraming& framing = cameraObject.AddComponent<ViewFraming>();
};

TEST_F(ViewFramingTest, ThePanelsUnderALayerAreKeptClearOfAndFollowedAsTheyHideAndMove)
{
    engine::GameObject& root = canvas.GetGameObject();
    engine::GameObject& controls = Layer("Controls", root);
    engine::GameObject& column = Panel("Column", controls, {1, 0}, {200, 600});
    Panel("Label", controls, {0, 1}, {100, 50}).GetComponent<engine::Image>()->raycastTarget = false;
    // Not taken: hidden at build (a modal panel), and a modal backdrop with its body.
    Panel("Hidden", root, {0, 0}, {300, 300}).SetActive(false);
    engine::GameObject& backdrop = Layer("Backdrop", root);
    backdrop.AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
    Panel("Modal Body", backdrop, {0.5f, 0.5f}, {400, 400});
    // A panel counts whole: what it holds is not taken apart, also when the layer is added again.
    Panel("Column Row", column, {0.5f, 0.5f}, {100, 40});
    framing.KeepClearOf(root);
    framing.KeepClearOf(root);
    ASSERT_EQ(framing.panels.size(), 2u);
    Step();
    // Below the 50 pixels of the label at the top left, beside the column: 600 x 550.
    ExpectFraming({0, 0, 0.75f, 550.0f / 600}, "two panels");

    // A parent hiding the column for a moment keeps its place; the column itself hidden frees it.
    controls.SetActive(false);
    Step();
    ExpectFraming({0, 0, 0.75f, 550.0f / 600}, "parent hidden");
    controls.SetActive(true);
    column.SetActive(false);
    Step();
    ExpectFraming({0.125f, 0, 0.875f, 1}, "column hidden");

    // A narrower column and a new window size are followed too.
    column.SetActive(true);
    engine::RectTransform::Of(column).SetSizeDelta({100, 600});
    Step();
    // Now beside the label the full height is taller.
    ExpectFraming({0.125f, 0, 0.75f, 1}, "column narrowed");
    canvas.SetScreenSize(1000, 600);
    camera.SetScreenSize(1000, 600);
    Step();
    ExpectFraming({0.1f, 0, 0.8f, 1}, "window widened");
}

} // namespace
} // namespace kelo
