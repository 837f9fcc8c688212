/*
 * Hands out and takes back slots, reusing freed indices, the latest first.
 */
#include "Engine/Core/ObjectRegistry.h"

namespace engine {

ObjectId ObjectRegistry::Add(Object& object)
{
    std::uint32_t index;
    if (!_freeIndices.empty()) {
        index = _freeIndices.back();
        _freeIndices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.object = &object;
    // Raising the generation makes older ids of a reused slot stale: after index 5 generation 1,
    // the next is generation 2.
    return {this, index, ++slot.generation};
}

void ObjectRegistry::Remove(ObjectId id)
{
    // Ignores null, stale and foreign ids, so an index cannot enter the free list twice.
    if (Resolve(id) == nullptr)
        return;
    _slots[id.index].object = nullptr;
    _freeIndices.push_back(id.index);
}

} // namespace engine
