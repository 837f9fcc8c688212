/*
 * Builds, copies and type-checks the robot's command snapshot, which other code passes around as
 * the general IControlInfo.
 */
#include "Quarn/Scripts/QuarnControlInfo.h"

#include "Engine/Core/Errors.h"

namespace kelo {

QuarnControlInfo::QuarnControlInfo(std::span<const float> pose, int speed, int sound)
    : Pose(pose.begin(), pose.end())
    , Speed(speed)
    , Sound(sound)
{
}

std::shared_ptr<QuarnControlInfo> QuarnControlInfo::From(const std::shared_ptr<IControlInfo>& controlInfo)
{
    // Tested before the cast, which also yields null for a null input and would make a missing
    // snapshot look like one of the wrong type.
    if (!controlInfo)
        throw engine::MissingObjectError("no control snapshot given");
    auto snapshot = std::dynamic_pointer_cast<QuarnControlInfo>(controlInfo);
    if (!snapshot)
        throw engine::TypeError("the control snapshot is not a QuarnControlInfo");
    // Shares ownership with the caller's pointer: changes made through the result show in the
    // original, unlike with Duplicate.
    return snapshot;
}

std::shared_ptr<IControlInfo> QuarnControlInfo::Duplicate() const
{
    return std::make_shared<QuarnControlInfo>(Pose, Speed, Sound);
}

} // namespace kelo
