#pragma once

#include "DataModel/IControlInfo.h"

#include <memory>
#include <span>
#include <string>

namespace kelo {

// What every robot controller offers, whichever model the screen shows.
class IRobotController {
public:
    virtual ~IRobotController() = default;

    virtual void SetAxisPosition(int index, float position) = 0;
    // Axes 0, 1, 2 ... from the sequence; extra values are ignored.
    virtual void SetPose(std::span<const float> pose) = 0;
    // A new snapshot of what the robot is commanded to do now.
    virtual std::shared_ptr<IControlInfo> ControlInfo() const = 0;
    virtual std::string StatusText() const = 0;
    virtual void SetControlInfo(std::shared_ptr<IControlInfo> controlInfo) = 0;
    virtual void RotateAxis(int index, float offset) = 0;
};

} // namespace kelo
