#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Text;
}

namespace kelo {

class AbstractRobotController;

// Copies a robot controller's status text into a label every frame, whichever kind of robot
// controller the screen shows.
class QuarnStatusInfoExpressor : public engine::Component {
public:
    engine::Ref<AbstractRobotController> robotPoseController;
    engine::Ref<engine::Text> statusInfo;

protected:
    void Update() override;
};

} // namespace kelo
