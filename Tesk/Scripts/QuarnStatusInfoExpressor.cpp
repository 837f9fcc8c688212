/*
 * Pulls the text through the controller's virtual StatusText each frame; while either reference is
 * unset, the label is left untouched.
 */
#include "Tesk/Scripts/QuarnStatusInfoExpressor.h"

#include "Engine/UI/Text.h"
#include "Scripts/AbstractRobotController.h"

namespace kelo {

void QuarnStatusInfoExpressor::Update()
{
    const AbstractRobotController* controller = robotPoseController.Get();
    engine::Text* label = statusInfo.Get();
    if (controller != nullptr && label != nullptr)
        label->SetText(controller->StatusText());
}

} // namespace kelo
