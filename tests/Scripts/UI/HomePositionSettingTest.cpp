/*
 * Checks the home position panel against a real QuarnController: the labels follow the robot's
 * angles, and the buttons move an axis by whole degrees within its limits. A test sets an angle on
 * the robot, runs a frame so the label catches up, then presses a button and reads the angle back
 * from the robot.
 */
#include "Scripts/UI/HomePositionSetting.h"

#include "Engine/Core/Errors.h"
#include "Engine/UI/Text.h"
#include "Tesk/Scripts/QuarnController.h"
#include "tests/Support/EngineFixture.h"

namespace kelo {
namespace {

class HomePositionSettingTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        robot = &world.CreateObject("Robot").AddComponent<QuarnController>();
        panelObject = &world.CreateObject("Panel");
        setting = &world.CreateObject("Home").AddComponent<HomePositionSetting>();
        setting->controller = robot;
        setting->panel = panelObject;
        // Labels are indexed from 0 although the objects are named from Axis1, so valid axes are 0
        // to 5.
        for (int i = 0; i < 6; ++i)
            setting->textAxes.emplace_back(
                &world.CreateObject("Axis" + std::to_string(i + 1)).AddComponent<engine::Text>());
        Step();
    }

    std::string Label(int axis) const { return setting->textAxes[static_cast<std::size_t>(axis)]->GetText(); }

    QuarnController* robot = nullptr;
    engine::GameObject* panelObject = nullptr;
    HomePositionSetting* setting = nullptr;
};

TEST_F(HomePositionSettingTest, LabelsShowRoundedAnglesAndButtonsStepFromThem)
{
    // A button steps from the rounded angle: 89.6 reads 90 and goes to 91 or 89, not 90.6 or 88.6.
    // Halves round to the even number, so 90.5 gives 90 and 91.5 gives 92. The rows for 170 and
    // 0.4 show a step stopping at the limits, 170 and 0.
    const struct {
        float angle;
        const char* label;
        float increased;
        float decreased;
    } cases[] = {
        {89.6f, "90", 91, 89},
        {90.5f, "90", 91, 89},
        {91.5f, "92", 93, 91},
        {170, "170", 170, 169},
        {0.4f, "0", 1, 0},
    };
    for (const auto& c : cases) {
        robot->SetAxisPosition(1, c.angle);
        Step();
        EXPECT_EQ(Label(1), c.label) << c.angle;
        setting->Increase(1);
        EXPECT_EQ(robot->Axes()[1], c.increased) << c.angle;
        // Increase has moved the axis, so the angle is put back for Decrease to start from the
        // same place.
        robot->SetAxisPosition(1, c.angle);
        setting->Decrease(1);
        EXPECT_EQ(robot->Axes()[1], c.decreased) << c.angle;
    }
    EXPECT_EQ(Label(0), "0");
}

TEST_F(HomePositionSettingTest, ShowTogglesThePanelAndBadAxesAreRejected)
{
    setting->Show(false);
    EXPECT_FALSE(panelObject->ActiveSelf());
    setting->Show(true);
    EXPECT_TRUE(panelObject->ActiveSelf());

    const std::vector<float> before = robot->Axes();
    // 6 and -1 lie just outside the range on either side. The final comparison shows that neither
    // they nor Set(2) moved an axis.
    EXPECT_THROW(setting->Increase(6), engine::RangeError);
    EXPECT_THROW(setting->Decrease(-1), engine::RangeError);
    setting->Set(2);
    EXPECT_EQ(robot->Axes(), before);
}

} // namespace
} // namespace kelo
