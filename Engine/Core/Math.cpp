/*
 * Converts between Euler angles in degrees, quaternions and look directions. Both Euler
 * conversions rely on the same y * x * z order, so changing it in one means changing the matrix
 * elements read in the other. Axes and directions are normalised here and must not be zero.
 */
#include "Engine/Core/Math.h"

#include <cmath>

namespace engine {

float NormalizeAngle(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // A tiny negative such as -1e-9 plus 360 rounds to exactly 360 in float, which lies outside
    // the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

Quat EulerToQuat(Vec3 degrees)
{
    const Quat qx = AngleAxis(degrees.x, {1, 0, 0});
    const Quat qy = AngleAxis(degrees.y, {0, 1, 0});
    const Quat qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat rotation)
{
    // m[col][row]; for R = Ry Rx Rz, row 1 col 2 is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the value just past 1, where asin gives NaN.
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Past about 89.2 degrees of pitch both arguments of these atan2 calls approach zero, and yaw
    // and roll turn about nearly the same axis.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {NormalizeAngle(x * kRadToDeg), NormalizeAngle(y * kRadToDeg), NormalizeAngle(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // `up` is parallel to `forward`, so take world y instead, or x when `forward` is itself nearly
    // vertical.
    if (glm::dot(x, x) < 1e-12f)
        x = glm::cross(std::abs(z.y) < 0.999f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z);
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

} // namespace engine
