#pragma once

#include "DataModel/IControlInfo.h"

#include <memory>
#include <span>

namespace kelo {

// The 3D model a robot controller mirrors its commands on (physics or kinematic).
class IRobotModel {
public:
    virtual ~IRobotModel() = default;

    // The model reads the angles during the call and keeps no reference to them.
    virtual void SetPose(std::span<const float> pose) = 0;
    // An index the model has no joint for is ignored.
    virtual void SetAxisPosition(int index, float position) = 0;
    virtual void SetSpeed(int speed) = 0;
    // The model's actual angles; null or an empty pose when it drives no joints.
    virtual std::shared_ptr<IControlInfo> ControlInfo() const = 0;
};

} // namespace kelo
