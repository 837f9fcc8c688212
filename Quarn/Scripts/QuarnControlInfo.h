#pragma once

#include "DataModel/IControlInfo.h"

#include <span>
#include <vector>

namespace kelo {

// The robot's command snapshot: axis angles in degrees in index order, speed level 1..5 and
// sound setting (0 = off). Stored in motion files under "Pose", "Speed" and "Sound".
class QuarnControlInfo : public IControlInfo {
public:
    QuarnControlInfo() = default;
    // Copies the pose so the snapshot never shares a list with its source.
    QuarnControlInfo(std::span<const float> pose, int speed, int sound);

    // The snapshot as this robot's own kind: a type error for another kind, a missing-object
    // error for none.
    static std::shared_ptr<QuarnControlInfo> From(const std::shared_ptr<IControlInfo>& controlInfo);

    std::shared_ptr<IControlInfo> Duplicate() const override;

    std::vector<float> Pose;
    int Speed = 0;
    int Sound = 0;
};

} // namespace kelo
