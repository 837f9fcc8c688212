#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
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

    // Raised whenever the commanded axes change, and once when they are built: what shows them
    // listens rather than asking every frame.
    engine::EventSink<> OnAxesChanged() { return _axesChanged; }
    // Raised, after OnAxesChanged, when a hand control (slider, joystick, key, game
    // controller) turned an axis or moved the tip; a scene selected, a motion playing or an
    // undo set the pose without it.
    engine::EventSink<> OnHandDriven() { return _handDriven; }

protected:
    void AxesChanged() { _axesChanged.Raise(); }
    void HandDriven() { _handDriven.Raise(); }

private:
    engine::Event<> _axesChanged {"axes changed"};
    engine::Event<> _handDriven {"hand driven"};
};

} // namespace kelo
