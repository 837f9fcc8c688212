/*
 * Converts between three joint angles in degrees and the tip position of an arm on a turning base.
 * links[0] is the height of the first pivot, links[1] the first segment, and links[2] + links[3]
 * count as one straight segment. Forward adds up the segments; Inverse solves the triangle they
 * form with the target.
 */
#include "Scripts/ArmKinematics.h"

#include "Engine/Core/Errors.h"

#include <cmath>
#include <string>

namespace kelo {
namespace {

constexpr double kPi = 3.1415927410125732;

float Degrees(double radians)
{
    return static_cast<float>(radians) * engine::kRadToDeg;
}

// The angle whose cosine is c, from 0 to pi.
double FromCosine(double c)
{
    return std::atan2(std::sqrt(1 - c * c), c);
}

} // namespace

engine::Vec3 ArmKinematics::Forward(const Links& links, std::span<const float> angles)
{
    if (angles.size() < 3)
        throw engine::RangeError("forward kinematics needs three angles, got " + std::to_string(angles.size()));
    const double a0 = angles[0] * engine::kDegToRad;
    const double a1 = angles[1] * engine::kDegToRad;
    // The third angle bends the outer segment down from the first: angles 0, 90, 90 put the tip at
    // (l23, 0, l1 + links[0]).
    const double a12 = (angles[1] - angles[2]) * engine::kDegToRad;
    const double l1 = links[1];
    const double l23 = links[2] + links[3];
    const double r = l1 * std::cos(a1) + l23 * std::cos(a12);
    return {static_cast<float>(std::cos(a0) * r), static_cast<float>(std::sin(a0) * r),
        static_cast<float>(l23 * std::sin(a12) + l1 * std::sin(a1) + links[0])};
}

std::optional<std::array<float, 3>> ArmKinematics::Inverse(const Links& links, double x, double y, double z)
{
    const double l0 = links[0];
    const double l1 = links[1];
    const double l23 = links[2] + links[3];
    const double height = z - l0;
    const double d = std::sqrt(x * x + y * y + height * height);
    // The target on the elbow pivot, or not a number at all, has no solution.
    if (!std::isfinite(d) || d == 0)
        return std::nullopt;
    // Law of cosines at both ends of the first segment: l1 = 3, l23 = 4 and d = 5 give c1 = 0.6
    // and c2 = 0.
    const double c1 = (l1 * l1 + d * d - l23 * l23) / (d * 2 * l1);
    const double c2 = (l1 * l1 + l23 * l23 - d * d) / (2 * l1 * l23);
    // Beyond 1 the target is too far or too near for the segments to meet, and FromCosine would
    // take the root of a negative number.
    if (c1 * c1 > 1 || c2 * c2 > 1)
        return std::nullopt;
    const double elevation = std::atan2(height, std::sqrt(x * x + y * y));
    // Adding the c1 angle to the elevation picks the solution with the elbow above the line to the
    // target.
    return std::array<float, 3> {
        Degrees(std::atan2(y, x)), Degrees(elevation + FromCosine(c1)), Degrees(kPi - FromCosine(c2))};
}

} // namespace kelo
