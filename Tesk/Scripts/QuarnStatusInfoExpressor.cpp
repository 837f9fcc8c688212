/*
 * Adds a LiveText to the label that follows the controller's axis changes; with either reference
 * unset, nothing is added.
 */
#include "Tesk/Scripts/QuarnStatusInfoExpressor.h"

#include "Engine/UI/Text.h"
#include "Scripts/AbstractRobotController.h"
#include "Scripts/Controls/LiveText.h"

namespace kelo {

void QuarnStatusInfoExpressor::Start()
{
    AbstractRobotController* controller = robotPoseController.Get();
    engine::Text* label = statusInfo.Get();
    if (controller == nullptr || label == nullptr)
        return;
    label->GetGameObject().AddComponent<LiveText>().Follow(controller->OnAxesChanged(), [source = robotPoseController] {
        // Resolved at each refresh, as the controller may be gone by then; the label text is then
        // empty.
        const AbstractRobotController* live = source.Get();
        return live != nullptr ? live->StatusText() : std::string();
    });
}

} // namespace kelo
