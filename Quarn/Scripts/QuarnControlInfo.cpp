#include "Quarn/Scripts/QuarnControlInfo.h"

namespace kelo {

QuarnControlInfo::QuarnControlInfo(std::span<const float> pose, int speed, int sound)
    : Pose(pose.begin(), pose.end())
    , Speed(speed)
    , Sound(sound)
{
}

std::shared_ptr<IControlInfo> QuarnControlInfo::Duplicate() const
{
    return std::make_shared<QuarnControlInfo>(Pose, Speed, Sound);
}

} // namespace kelo
