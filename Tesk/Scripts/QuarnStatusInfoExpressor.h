#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Text;
}

namespace kelo {

class AbstractRobotController;

// Shows a robot controller's status text in a label, again whenever its axes change, whichever
// kind of robot controller the screen shows.
class QuarnStatusInfoExpressor : public engine::Component {
public:
    engine::Ref<AbstractRobotController> robotPoseController;
    engine::Ref<engine::Text> statusInfo;

protected:
    void Start() override;
};

} // namespace kelo
