/*
 * Keeps the scene tree consistent while objects are moved, reordered, switched on or off and given
 * components. Parent pointers and sibling lists hold the same links from both ends, with the
 * world's root list standing in for a missing parent. A new parent or active flag is stored first,
 * then the world refreshes the subtree, and only after that are components told that the parent
 * has changed.
 */
#include "Engine/Core/GameObject.h"

#include "Engine/Core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : Object(world._registry)
    , _world(world)
    , _name(std::move(name))
{
}

// Defined here, where Component is a complete type, because destroying the owned components needs
// it.
GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* node = this; node != nullptr; node = node->_parent)
        if (!node->_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    // Only this node's flag changed, but ActiveInHierarchy may now differ for its descendants too.
    _world.RefreshSubtree(*this);
}

std::vector<GameObject*>& GameObject::Siblings() const
{
    return _parent ? _parent->_children : _world._roots;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPose)
{
    if (parent == _parent)
        return;
    // Refuse cycles: a node cannot move under itself.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this)))
        return;
    for (Component* component : GetComponents<Component>())
        component->OnBeforeTransformParentChanged(parent);
    // The world pose has to be taken while the old parent still applies.
    const Vec3 position = _transform.Position();
    const Quat rotation = _transform.Rotation();
    const Vec3 scale = _transform.LossyScale();

    GameObject* oldParent = _parent;
    auto& oldSiblings = Siblings();
    // Siblings() follows _parent, so the removal must come before the assignment and the insertion
    // after it.
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    _parent = parent;
    Siblings().push_back(this);

    if (keepWorldPose) {
        _transform.SetPosition(position);
        _transform.SetRotation(rotation);
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5; a root divides by 1.
        const Vec3 parentScale = parent ? parent->_transform.LossyScale() : Vec3(1);
        _transform.SetLocalScale(scale / parentScale);
    }
    _world.RefreshSubtree(*this);
    TellParentChanged(*this);
    if (oldParent != nullptr)
        oldParent->TellChildrenChanged();
    if (parent != nullptr)
        parent->TellChildrenChanged();
}

int GameObject::SiblingIndex() const
{
    const auto& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    const auto from = std::find(siblings.begin(), siblings.end(), this);
    const int was = static_cast<int>(from - siblings.begin());
    siblings.erase(from);
    // The index counts places in the list without this object. With A, B, C, moving A to 5 leaves
    // B, C, clamps to 2 and gives B, C, A.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
    if (clamped != was && _parent != nullptr)
        _parent->TellChildrenChanged();
}

void GameObject::TellParentChanged(GameObject& moved)
{
    // Copies: a handler may add components or children.
    for (Component* component : moved.GetComponents<Component>())
        component->OnTransformParentChanged();
    const auto children = moved._children;
    for (GameObject* child : children)
        TellParentChanged(*child);
}

void GameObject::TellChildrenChanged()
{
    for (Component* component : GetComponents<Component>())
        component->OnTransformChildrenChanged();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    // Starts at the parent, so an object is not its own child; SetParent tests that case
    // separately.
    for (const GameObject* node = _parent; node != nullptr; node = node->_parent)
        if (node == &ancestor)
            return true;
    return false;
}

GameObject* GameObject::Find(std::string_view path) const
{
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : _children) {
        if (child->_name != head)
            continue;
        if (slash == std::string_view::npos)
            return child;
        // Same-named siblings are tried in turn: for "Panel/Label", a first Panel without a Label
        // does not end the search.
        if (GameObject* found = child->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

void GameObject::SetSurvivesLoads(bool survives)
{
    if (survives && _parent != nullptr)
        SetParent(nullptr);
    _survivesLoads = survives;
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    component->_gameObject = this;
    component->Join(_world._registry);
    // Taken before the move below, which leaves `component` null.
    Component& attached = *component;
    _components.push_back(std::move(component));
    _world.Register(attached);
}

} // namespace engine
