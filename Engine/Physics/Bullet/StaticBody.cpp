/*
 * Places colliders in the Bullet world as a plain collision object without mass or velocity,
 * either solid scenery or a trigger that only reports overlaps. The constructor builds the
 * compound and inserts it, BeforeStep makes it follow its object, and the destructor takes it out
 * before its shapes are freed.
 */
#include "Engine/Physics/Bullet/StaticBody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Bullet/CollisionGroups.h"
#include "Engine/Physics/Bullet/Convert.h"
#include "Engine/Physics/Collider.h"

namespace engine::physics {

StaticBody::StaticBody(btCollisionWorld& world, const ObjectRegistry& registry, const GameObject& object,
    const std::vector<Collider*>& colliders, bool trigger, ObjectId bodyOwner)
    : _world(world)
    , _registry(registry)
{
    const btTransform pose = WorldPose(object.GetTransform());
    // A trigger records the body it rides on, so that TriggerTracker can ignore contacts between
    // the two.
    _shapes.owner = trigger ? bodyOwner : object.Id();
    _shapes.trigger = trigger;
    for (const Collider* collider : colliders)
        _shapes.Add(*collider, pose);
    _object.setCollisionShape(_shapes.compound.get());
    _object.setWorldTransform(pose);
    _object.setUserPointer(&_shapes);
    if (trigger) {
        // Moves with its object and is never put to sleep, so that it sees sleeping bodies.
        _object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        _object.setActivationState(DISABLE_DEACTIVATION);
    }
    const CollisionGroup& group = trigger ? kTriggerGroup : kStaticGroup;
    _world.addCollisionObject(&_object, group.group, group.mask);
}

StaticBody::~StaticBody()
{
    _world.removeCollisionObject(&_object);
}

void StaticBody::BeforeStep()
{
    // The pose comes from the first collider's object, because a trigger's `owner` names its body
    // instead. The set must therefore hold at least one collider.
    if (auto* object = dynamic_cast<GameObject*>(_registry.Resolve(_shapes.objects.front())))
        _object.setWorldTransform(WorldPose(object->GetTransform()));
}

} // namespace engine::physics
