#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World frame: y up, left-handed (x right, z away from the default camera), angles in degrees.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

// Euler angles in degrees, applied z first, then x, then y (so yaw is outermost).
Quat EulerToQuat(Vec3 degrees);
// The inverse of EulerToQuat, each angle normalised to [0, 360).
Vec3 QuatToEuler(Quat rotation);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
Quat AngleAxis(float degrees, Vec3 axis);
// Wraps an angle in degrees to [0, 360).
float NormalizeAngle(float degrees);

} // namespace engine
