/*
 * Maps the axis indices of the kinematic model to its joint objects and turns them. Start builds
 * the mapping from the object references, so these must be set before it runs. Both setters end in
 * SetAxisPosition, where the second gripper finger is kept in step.
 */
#include "Quarn/Scripts/QuarnModelPoseController.h"

#include "Engine/Core/Errors.h"

#include <algorithm>
#include <string>

namespace kelo {

void QuarnModelPoseController::Start()
{
    // The joints rest at the orientation of 0 degrees on their axis.
    _modelAxises = {
        ModelAxis(TeskA1, 0, ModelAxis::Z, true),
        ModelAxis(TeskA2, 0, ModelAxis::X, true),
        ModelAxis(TeskA3, 0, ModelAxis::X, false),
        ModelAxis(TeskGripperRight, 0, ModelAxis::Y, true),
        ModelAxis(MorvA1, 0, ModelAxis::Z, false),
        ModelAxis(MorvA2, 0, ModelAxis::X, true),
    };
    gripperLeft = ModelAxis(TeskGripperLeft, 0, ModelAxis::Y, false);
}

void QuarnModelPoseController::SetAxisPosition(int axis, float position)
{
    // Before Start the list is empty, so every index is refused.
    if (axis < 0 || static_cast<std::size_t>(axis) >= _modelAxises.size())
        throw engine::RangeError("model joint index outside 0..5: " + std::to_string(axis));
    _modelAxises[static_cast<std::size_t>(axis)].SetPosition(position);
    // The left finger has no index of its own; it gets the right finger's angle, and the opposite
    // flag given in Start sets its direction.
    if (axis == 3)
        gripperLeft.SetPosition(position);
}

void QuarnModelPoseController::SetPositions(std::span<const float> positions)
{
    const std::size_t count = std::min(positions.size(), _modelAxises.size());
    // Goes through SetAxisPosition so that the left finger follows here too. Missing positions
    // leave their joints as they are, and surplus ones are ignored.
    for (std::size_t i = 0; i < count; ++i)
        SetAxisPosition(static_cast<int>(i), positions[i]);
}

} // namespace kelo
