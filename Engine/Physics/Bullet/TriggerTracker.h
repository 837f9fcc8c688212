#pragma once

#include "Engine/Physics/Bullet/Convert.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <set>
#include <utility>
#include <vector>

namespace engine::physics {

// Which trigger objects touch which other objects, from the contact manifolds of the last
// step: a pair touches while any contact point between them penetrates (overlapping bounding
// boxes alone do not count). One pair per trigger object and other object, whatever the number
// of colliders or contacts between them.
class TriggerTracker {
public:
    using Pair = std::pair<Key, Key>; // trigger object, other object

    struct Changes {
        std::vector<Pair> exits;
        std::vector<Pair> enters;
    };

    static std::set<Pair> Touching(btDispatcher& dispatcher, KeyRegistry& keys);

    // The changes since the last update. A pair whose trigger or other collider has left the
    // simulation (destroyed, deactivated, disabled) is forgotten without an exit.
    Changes Update(std::set<Pair> touching, const std::set<Key>& triggerObjects, const std::set<Key>& solidObjects);

private:
    std::set<Pair> _touching;
};

} // namespace engine::physics
