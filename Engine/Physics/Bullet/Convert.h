#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/ObjectId.h"
#include "Engine/Core/Transform.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <utility>

namespace engine::physics {

inline btVector3 ToBullet(Vec3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quat q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 FromBullet(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quat FromBullet(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}

// The world pose of a transform, without its scale.
inline btTransform WorldPose(const Transform& transform)
{
    return btTransform(ToBullet(transform.Rotation()), ToBullet(transform.Position()));
}

inline void SetWorldPose(Transform& transform, const btTransform& pose)
{
    transform.SetPosition(FromBullet(pose.getOrigin()));
    transform.SetRotation(FromBullet(pose.getRotation()));
}

// Records are kept in maps ordered by creation, so that the simulation is built and stepped
// in the same order every run.
using Key = std::pair<std::uint32_t, std::uint32_t>;
inline Key KeyOf(ObjectId id)
{
    return {id.index, id.generation};
}

} // namespace engine::physics
