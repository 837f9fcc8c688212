/*
 * Throws from each operation instead of returning a neutral value, so a controller that lacks an
 * override still compiles but fails at the first call, with the operation's name in the message.
 */
#include "Scripts/AbstractRobotController.h"

#include "Engine/Core/Errors.h"

namespace kelo {
namespace {

// Being noreturn lets the operations that have a result end without a return statement.
[[noreturn]] void NotImplemented(const char* operation)
{
    throw engine::NotSupportedError(std::string("not implemented: AbstractRobotController::") + operation);
}

} // namespace

std::shared_ptr<IControlInfo> AbstractRobotController::ControlInfo() const
{
    NotImplemented("ControlInfo");
}

std::string AbstractRobotController::StatusText() const
{
    NotImplemented("StatusText");
}

void AbstractRobotController::RotateAxis(int, float)
{
    NotImplemented("RotateAxis");
}

void AbstractRobotController::SetAxisPosition(int, float)
{
    NotImplemented("SetAxisPosition");
}

void AbstractRobotController::SetControlInfo(std::shared_ptr<IControlInfo>)
{
    NotImplemented("SetControlInfo");
}

void AbstractRobotController::SetPose(std::span<const float>)
{
    NotImplemented("SetPose");
}

} // namespace kelo
