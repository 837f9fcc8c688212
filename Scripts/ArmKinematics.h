#pragma once

#include "Engine/Core/Math.h"

#include <array>
#include <optional>
#include <span>

namespace kelo {

// The Tesk arm as a planar two-segment arm on a turntable. Robot frame: z up, x where the arm
// points at shoulder angle 0, millimetres; angles in degrees.
class ArmKinematics {
public:
    // Elbow height, elbow to wrist, and the two parts of the wrist-to-tip segment.
    using Links = std::array<float, 4>;
    static constexpr Links kLinks {45, 70, 40, 35};

    // Tip position of the first three angles; fewer than three is a range error.
    static engine::Vec3 Forward(const Links& links, std::span<const float> angles);
    // Angles of axes 0..2 (elbow up, not clamped), or none when the point is out of reach.
    static std::optional<std::array<float, 3>> Inverse(const Links& links, double x, double y, double z);
};

} // namespace kelo
