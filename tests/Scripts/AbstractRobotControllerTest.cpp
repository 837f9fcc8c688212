/*
 * Checks that the operations of the base robot controller listed here throw NotSupportedError, so
 * a concrete robot has to override those it supports.
 */
#include "Scripts/AbstractRobotController.h"

#include "Engine/Core/Errors.h"
#include "Quarn/Scripts/QuarnControlInfo.h"
#include "tests/Support/EngineFixture.h"

#include <functional>

namespace kelo {
namespace {

class AbstractRobotControllerTest : public testing_support::EngineFixture { };

TEST_F(AbstractRobotControllerTest, EveryOperationOfTheBaseIsNotImplemented)
{
    auto& base = world.CreateObject("Robot").AddComponent<AbstractRobotController>();
    IRobotController& robot = base;
    const std::vector<float> pose(6, 90);
    const std::function<void()> calls[] = {
        [&] { robot.ControlInfo(); },
        [&] { robot.StatusText(); },
        [&] { robot.RotateAxis(0, 1); },
        [&] { robot.SetAxisPosition(0, 1); },
        [&] { robot.SetControlInfo(std::make_shared<QuarnControlInfo>(pose, 3, 0)); },
        [&] { robot.SetPose(pose); },
    };
    // Each call is checked by itself with EXPECT, so one that returns normally is reported and the
    // remaining ones still run.
    for (const auto& call : calls)
        EXPECT_THROW(call(), engine::NotSupportedError);
}

} // namespace
} // namespace kelo
