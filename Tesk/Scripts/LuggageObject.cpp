/*
 * Trigger events collect the listed fingers that touch the payload; once the set is complete, the
 * payload is parented to the gripper and made kinematic, and ReleaseGrab reverses both. The parent
 * recorded in Start doubles as the test for being attached: contacts count only while the payload
 * still hangs under it, so Start has to run before the first contact.
 */
#include "Tesk/Scripts/LuggageObject.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Rigidbody.h"
#include "Tesk/Scripts/GripperController.h"

#include <algorithm>

namespace kelo {

void LuggageObject::Start()
{
    _baseParent = GetGameObject().Parent();
}

bool LuggageObject::IsListedFinger(const engine::GameObject& object) const
{
    return std::any_of(grippers.begin(), grippers.end(), [&](const auto& finger) { return finger.Get() == &object; });
}

bool LuggageObject::Touches(const engine::GameObject& object) const
{
    return std::any_of(_collisionGripperObjects.begin(), _collisionGripperObjects.end(),
        [&](const auto& finger) { return finger.Get() == &object; });
}

void LuggageObject::OnTriggerEnter(engine::GameObject& other)
{
    // A repeated enter of a recorded finger is dropped, so the list holds each finger at most
    // once.
    if (!IsListedFinger(other) || Touches(other))
        return;
    if (GetGameObject().Parent() != _baseParent.Get())
        return; // already attached somewhere
    _collisionGripperObjects.emplace_back(other);
    _grabbed = GrabbedCheck();
    if (_grabbed)
        SetGrabbed();
}

void LuggageObject::OnTriggerExit(engine::GameObject& other)
{
    if (!IsListedFinger(other))
        return;
    const GripperController* gripper = gripperController.Get();
    if (gripper != nullptr && gripper->Grapped())
        return; // while anything is held, leaving fingers stay recorded
    std::erase_if(_collisionGripperObjects, [&](const auto& finger) { return finger.Get() == &other; });
}

bool LuggageObject::GrabbedCheck() const
{
    return std::all_of(grippers.begin(), grippers.end(), [&](const auto& finger) {
        // A listed reference that yields null can't count as touching, so one absent finger blocks
        // the grab.
        const engine::GameObject* object = finger.Get();
        return object != nullptr && Touches(*object);
    });
}

void LuggageObject::SetGrabbed()
{
    GripperController& gripper = gripperController.Required();
    gripper.SetLuggage(*this);
    GetGameObject().SetParent(&gripper.GetGameObject(), true);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetKinematic(true);
}

void LuggageObject::ReleaseGrab()
{
    // Exits are ignored while the gripper holds something, so entries may be stale by now. Left in
    // place, they would count toward the next grab; after the clear, a finger has to enter again
    // to be recorded.
    _collisionGripperObjects.clear();
    GetGameObject().SetParent(_baseParent.Get(), true);
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetKinematic(false);
}

} // namespace kelo
