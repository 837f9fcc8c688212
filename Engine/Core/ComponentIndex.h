#pragma once

#include "Engine/Core/Component.h"

#include <cstdint>
#include <map>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// The live components (enabled, on an active object, OnEnable raised) of each type asked for,
// in creation order. Kept up to date as components go live and stop, so a renderer or the
// event system reads its few components without scanning all of them; every change costs
// O(log n) per type asked for, whatever the number of components.
class ComponentIndex {
public:
    // A new component: takes its place in creation order.
    void Created(const Component& component);
    void Destroyed(const Component& component);
    void WentLive(Component& component);
    void StoppedLive(Component& component);

    // Those waiting for their end-of-frame destruction are left out.
    template <typename T> std::vector<T*> Live();

private:
    using Members = std::map<std::uint64_t, Component*>;
    struct Kind {
        bool (*matches)(Component&);
        Members members;
    };

    Kind& KindOf(std::type_index type, bool (*matches)(Component&));

    std::uint64_t _nextOrder = 0;
    std::unordered_map<const Component*, std::uint64_t> _order;
    Members _live;
    std::unordered_map<std::type_index, Kind> _kinds;
};

template <typename T> std::vector<T*> ComponentIndex::Live()
{
    const Kind& kind = KindOf(typeid(T), [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; });
    std::vector<T*> found;
    found.reserve(kind.members.size());
    for (const auto& entry : kind.members)
        if (!entry.second->IsPendingDestroy())
            found.push_back(dynamic_cast<T*>(entry.second));
    return found;
}

} // namespace engine
