/*
 * Defines the scene node and the templates that add and look up its components. A node owns its
 * components but holds plain pointers to its parent and children. Lookups test each component with
 * dynamic_cast in the order of adding, so a base class or an interface works as the type asked
 * for. The searches through descendants share one recursive collector, while the search through
 * ancestors follows the parent pointers.
 */
#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A forward declaration is enough for the class itself; the full definition, which the templates
// need when instantiated, is included at the end.
class Component;
class World;

// A node of the scene: a name, an active flag, a transform, ordered children and components.
// Created and destroyed through its World, which owns it.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& GetWorld() const { return _world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Worked out on each call by walking up to the root: one inactive ancestor makes the result
    // false, whatever this object's own flag says.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Hierarchy. Re-parenting keeps the world pose unless told otherwise.
    GameObject* Parent() const { return _parent; }
    // Null makes the object a root. A parent that is this object or one of its descendants is
    // ignored without any report, so the caller can only tell from Parent().
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    const std::vector<GameObject*>& Children() const { return _children; }
    std::size_t ChildCount() const { return _children.size(); }
    GameObject* Child(std::size_t index) const { return index < _children.size() ? _children[index] : nullptr; }
    int SiblingIndex() const;
    // Moves this object to `index` among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    // With three siblings this passes 2, which is the end of the list once this object has been
    // taken out.
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const GameObject& ancestor) const;
    // A descendant by path of child names ("Panel/Label"); direct children for a plain name.
    GameObject* Find(std::string_view path) const;

    // Objects marked so (and their children) survive screen loads; the mark moves the
    // object to the root.
    bool SurvivesLoads() const { return _survivesLoads; }
    // Clearing the mark does not bring back the parent that setting it removed.
    void SetSurvivesLoads(bool survives);

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Self first, then the descendants depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then the ancestors.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class World;

    void Attach(std::unique_ptr<Component> component);
    std::vector<GameObject*>& Siblings() const;
    static void TellParentChanged(GameObject& moved);
    void TellChildrenChanged();
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

    World& _world;
    std::string _name;
    // Receives this object before the members declared below are initialised, so the transform's
    // constructor must not read the flags, parent or children through it.
    Transform _transform{*this};
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    bool _survivesLoads = false;
    // Null for a root, which is then listed among the world's roots instead of in a parent's
    // _children.
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    // Each component has its own allocation, so pointers handed out by the lookups stay valid when
    // this vector grows.
    std::vector<std::unique_ptr<Component>> _components;
};

template <typename T, typename... Args>
T& GameObject::AddComponent(Args&&... args)
{
    // The component is built before it has an owner; Attach sets that, so T's constructor cannot
    // reach its game object.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <typename T>
T* GameObject::GetComponent() const
{
    for (const auto& component : _components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    return nullptr;
}

// The result is a separate list, so callers can loop over it while a callback adds components to
// this object.
template <typename T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : _components)
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    return found;
}

template <typename T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const
{
    // The test includes ancestors above the starting object, so a search below an inactive parent
    // finds nothing. An inactive child cuts off its whole branch.
    if (!includeInactive && !ActiveInHierarchy())
        return;
    for (const auto& component : _components) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
            if (firstOnly)
                return;
        }
    }
    for (const GameObject* child : _children) {
        child->CollectInChildren(found, includeInactive, firstOnly);
        // Stops the remaining siblings once a deeper call has found a match. This relies on
        // `found` being empty when a first-only search starts.
        if (firstOnly && !found.empty())
            return;
    }
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* node = this; node != nullptr; node = node->_parent) {
        // An inactive node is skipped rather than ending the search: from an inactive child of an
        // active root, the root's component can still be returned.
        if (!includeInactive && !node->ActiveInHierarchy())
            continue;
        if (auto* match = node->GetComponent<T>())
            return match;
    }
    return nullptr;
}

} // namespace engine

#include "Engine/Core/Component.h"
