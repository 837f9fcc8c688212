/*
 * Numbers components as they are created and keys both the live map and the per-type maps by that
 * number, so iteration follows creation order even when components go live in another order.
 * Created must come before WentLive, and StoppedLive before Destroyed: without the number, a live
 * entry could no longer be found and removed.
 */
#include "Engine/Core/ComponentIndex.h"

namespace engine {

void ComponentIndex::Created(const Component& component)
{
    _order.emplace(&component, _nextOrder++);
}

void ComponentIndex::Destroyed(const Component& component)
{
    _order.erase(&component);
}

void ComponentIndex::WentLive(Component& component)
{
    const auto order = _order.find(&component);
    if (order == _order.end())
        return;
    _live.emplace(order->second, &component);
    for (auto& [type, kind] : _kinds)
        if (kind.matches(component))
            kind.members.emplace(order->second, &component);
}

void ComponentIndex::StoppedLive(Component& component)
{
    const auto order = _order.find(&component);
    if (order == _order.end())
        return;
    _live.erase(order->second);
    // Erasing an absent key does nothing, so kinds that never matched need no check.
    for (auto& [type, kind] : _kinds)
        kind.members.erase(order->second);
}

ComponentIndex::Kind& ComponentIndex::KindOf(std::type_index type, bool (*matches)(Component&))
{
    auto found = _kinds.find(type);
    if (found != _kinds.end())
        return found->second;
    // First asked for: fill it from the components already live.
    Kind& kind = _kinds.emplace(type, Kind {matches, {}}).first->second;
    for (const auto& [order, component] : _live)
        if (matches(*component))
            kind.members.emplace(order, component);
    return kind;
}

} // namespace engine
