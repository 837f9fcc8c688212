#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace kelo {

class GripperController;

// A payload that the gripper can pick up: once every listed finger touches its trigger volume
// it rides on the gripper, kinematic; released, it goes back to its first parent and falls.
class LuggageObject : public engine::Component {
public:
    // The finger objects that must all touch the payload for a grab.
    std::vector<engine::Ref<engine::GameObject>> grippers;
    engine::Ref<GripperController> gripperController;

    // Every listed finger touches it (true for an empty list).
    bool GrabbedCheck() const;
    void SetGrabbed();
    void ReleaseGrab();

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

protected:
    void Start() override;

private:
    bool IsListedFinger(const engine::GameObject& object) const;
    bool Touches(const engine::GameObject& object) const;

    engine::Ref<engine::GameObject> _baseParent; // null: it started at the root
    std::vector<engine::Ref<engine::GameObject>> _collisionGripperObjects;
    bool _grabbed = false;
};

} // namespace kelo
