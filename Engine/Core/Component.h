#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"

namespace engine {

class GameObject;
class Time;
class Transform;
class World;

// Behaviour attached to a game object. The world calls the lifecycle operations:
// Awake when created (or when its object first becomes active), OnEnable/OnDisable as it
// becomes live or stops being live, Start before its first Update, Update each frame,
// FixedUpdate each physics step, OnDestroy at its end-of-frame destruction.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const Time& GetTime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not waiting for destruction.
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const { return _pendingDestroy; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Runs the routine up to its first wait; the world resumes it until it ends or this
    // component is destroyed.
    void StartRoutine(Routine routine);

    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The object is about to move under `parent` (null: to the root), before its world pose
    // is read.
    virtual void OnBeforeTransformParentChanged(GameObject* /*parent*/) {}
    // The object, or one of its ancestors, was moved under another parent.
    virtual void OnTransformParentChanged() {}
    // A child of the object came, went or moved among its siblings.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false; // OnEnable raised and OnDisable not yet
    bool _started = false;
    bool _pendingDestroy = false;
};

} // namespace engine

#include "Engine/Core/GameObject.h"

namespace engine {

template <typename T>
T* Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const
{
    return _gameObject->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
