/*
 * Finds which triggers overlap which solid objects and works out what changed since the last
 * update. Touching reads the contacts Bullet left after a step and reduces them to a set of
 * trigger and object pairs. Update compares that set with the remembered one, reports the
 * differences as exits and enters, and then remembers the new set.
 */
#include "Engine/Physics/Bullet/TriggerTracker.h"

#include "Engine/Physics/Bullet/ShapeSet.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <iterator>

namespace engine::physics {
namespace {

const ShapeSet* SetOf(const btCollisionObject* object)
{
    return static_cast<const ShapeSet*>(object->getUserPointer());
}

} // namespace

std::set<TriggerTracker::Pair> TriggerTracker::Touching(btDispatcher& dispatcher, KeyRegistry& keys)
{
    std::set<Pair> touching;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const ShapeSet* first = SetOf(manifold.getBody0());
        const ShapeSet* second = SetOf(manifold.getBody1());
        if (first == nullptr || second == nullptr || first->trigger == second->trigger)
            continue;
        const bool triggerFirst = first->trigger;
        const ShapeSet& trigger = triggerFirst ? *first : *second;
        const ShapeSet& other = triggerFirst ? *second : *first;
        if (!trigger.owner.IsNull() && trigger.owner == other.owner)
            continue; // the body the trigger rides on
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // A manifold may also keep points that are close but still apart: a distance of -0.001
            // counts as touching, 0 does not.
            if (point.getDistance() >= 0)
                continue;
            // Index 0 belongs to the manifold's first body and index 1 to its second, so the other
            // side's child depends on which one is the trigger. Several contacts with the same
            // object merge in the set.
            const int otherChild = triggerFirst ? point.m_index1 : point.m_index0;
            touching.emplace(keys.Of(trigger.objects.front()), keys.Of(other.ObjectOfChild(otherChild)));
        }
    }
    return touching;
}

TriggerTracker::Changes TriggerTracker::Update(
    std::set<Pair> touching, const std::set<Key>& triggerObjects, const std::set<Key>& solidObjects)
{
    // Pairs whose trigger or solid object is gone are forgotten first, so they raise no exit.
    std::erase_if(_touching,
        [&](const Pair& pair) { return !triggerObjects.contains(pair.first) || !solidObjects.contains(pair.second); });
    Changes changes;
    // Both sets share one sort order, as set_difference needs. With A and B remembered and B and C
    // touching, A exits and C enters.
    std::set_difference(
        _touching.begin(), _touching.end(), touching.begin(), touching.end(), std::back_inserter(changes.exits));
    std::set_difference(
        touching.begin(), touching.end(), _touching.begin(), _touching.end(), std::back_inserter(changes.enters));
    _touching = std::move(touching);
    return changes;
}

} // namespace engine::physics
