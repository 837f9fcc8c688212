/*
 * Turns pose commands into joint walks: the goals are set first, then UpdatePose gives each joint
 * a speed in proportion to its remaining way. Start keeps the joints as object ids, and every
 * command resolves them anew, so a joint that has gone is skipped and commands before Start move
 * nothing.
 */
#include "Tesk/Scripts/QuarnModelController.h"

#include "DataModel/RobotConstants.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnControlInfo.h"

#include <algorithm>

namespace kelo {

void QuarnModelController::Start()
{
    _axies.clear();
    const engine::Object* joints[] = {teskShoulder.Get(), teskElbow.Get(), teskWrist.Get(), teskGripper.Get()};
    // Indices count only the joints present: with the elbow unset, index 1 is the wrist.
    for (const engine::Object* joint : joints)
        if (joint != nullptr)
            _axies.push_back(joint->Id());
}

std::vector<IJointController*> QuarnModelController::Axes() const
{
    std::vector<IJointController*> axes;
    for (engine::ObjectId id : _axies)
        if (auto* joint = dynamic_cast<IJointController*>(GetWorld().Objects().Resolve(id)))
            axes.push_back(joint);
    return axes;
}

void QuarnModelController::SetPose(std::span<const float> pose)
{
    const auto axes = Axes();
    if (axes.empty())
        return;
    // Extra pose values are ignored, and joints without a value keep their earlier goal.
    const std::size_t count = std::min(pose.size(), axes.size());
    for (std::size_t i = 0; i < count; ++i)
        axes[i]->SetTargetPosition(pose[i]);
    UpdatePose();
}

void QuarnModelController::SetAxisPosition(int index, float position)
{
    const auto axes = Axes();
    if (index < 0 || index >= static_cast<int>(axes.size()))
        return;
    axes[static_cast<std::size_t>(index)]->SetTargetPosition(position);
    // Speeds are worked out again for all joints, so others still on their way are timed to this
    // move too.
    UpdatePose();
}

void QuarnModelController::SetSpeed(int speed)
{
    _speed = RobotConstants::SpeedLevel(speed);
}

void QuarnModelController::UpdatePose()
{
    const auto axes = Axes();
    // Stays 0 when no joint has any way to go; the return below then also prevents a division by
    // zero.
    float largest = 0;
    for (const IJointController* joint : axes)
        largest = std::max(largest, joint->DistanceToGo());
    // A pose the model already stands at (home at the first frame) sets nothing walking.
    if (largest == 0)
        return;
    const float top = RobotConstants::SpeedTableValue(_speed);
    // Two arm joints with 40 and -20 degrees to go get speeds in the ratio 2 to -1, so both take
    // the same time.
    for (IJointController* joint : axes) {
        // Single precision, multiplied and divided in this order.
        const float speed = joint->Difference() * top * RobotConstants::kPhysicsRateFactor / largest;
        joint->Rotate(speed);
    }
}

bool QuarnModelController::InMotion() const
{
    const auto axes = Axes();
    return std::any_of(axes.begin(), axes.end(), [](const IJointController* joint) { return joint->InMotion(); });
}

std::shared_ptr<IControlInfo> QuarnModelController::ControlInfo() const
{
    const auto axes = Axes();
    if (axes.empty())
        return nullptr;
    std::vector<float> pose;
    for (const IJointController* joint : axes)
        pose.push_back(joint->CurrentPosition());
    return std::make_shared<QuarnControlInfo>(pose, _speed, _sound);
}

} // namespace kelo
