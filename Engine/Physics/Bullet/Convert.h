#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/ObjectId.h"
#include "Engine/Core/Transform.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>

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

// Records are kept in maps ordered by when their object first came to the physics world, so
// that the simulation is built and stepped in the same order every run. (Object ids are
// recycled, so their own order is not the order of creation.)
struct Key {
    std::uint64_t order = 0;
    ObjectId id;

    friend bool operator<(const Key& a, const Key& b) { return a.order < b.order; }
    friend bool operator==(const Key& a, const Key& b) { return a.order == b.order; }
};

class KeyRegistry {
public:
    Key Of(ObjectId id)
    {
        const auto [entry, added] = _orders.try_emplace(id, _next);
        if (added)
            ++_next;
        return {entry->second, id};
    }

private:
    std::unordered_map<ObjectId, std::uint64_t> _orders;
    std::uint64_t _next = 1;
};

} // namespace engine::physics
