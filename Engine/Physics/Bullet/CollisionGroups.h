#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace engine::physics {

// Who is tested against whom: nothing static or kinematic against each other, and triggers
// against everything that moves (kinematic bodies included, so that the kinematic switch
// keeps a body inside the triggers it touches) but never against each other.
struct CollisionGroup {
    int group;
    int mask;
};

inline constexpr int kFixed = btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter;
inline constexpr CollisionGroup kDynamicGroup {btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter};
inline constexpr CollisionGroup kStaticGroup {btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ kFixed};
inline constexpr CollisionGroup kKinematicGroup {
    btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter ^ kFixed};
inline constexpr CollisionGroup kTriggerGroup {btBroadphaseProxy::SensorTrigger,
    btBroadphaseProxy::AllFilter & ~(btBroadphaseProxy::SensorTrigger | btBroadphaseProxy::StaticFilter)};

} // namespace engine::physics
