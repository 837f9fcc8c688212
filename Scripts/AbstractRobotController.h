#pragma once

#include "Engine/Core/Component.h"
#include "Scripts/IRobotController.h"

namespace kelo {

// The component a screen layout refers to when either kind of robot controller may be shown.
// Every operation here fails: the concrete controllers override all six.
class AbstractRobotController : public engine::Component, public IRobotController {
public:
    std::shared_ptr<IControlInfo> ControlInfo() const override;
    std::string StatusText() const override;
    void RotateAxis(int index, float offset) override;
    void SetAxisPosition(int index, float position) override;
    void SetControlInfo(std::shared_ptr<IControlInfo> controlInfo) override;
    void SetPose(std::span<const float> pose) override;
};

} // namespace kelo
