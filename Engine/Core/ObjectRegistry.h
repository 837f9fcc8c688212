#pragma once

#include "Engine/Core/ObjectId.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// The live objects of one World under generational ids. Handles share it, so it outlives its
// World for them: once the World is gone every slot reads empty.
class ObjectRegistry {
public:
    ObjectRegistry() = default;
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    // A fresh id for `object`, never handed out before by this registry.
    ObjectId Add(Object& object);
    void Remove(ObjectId id);

    // The live object with this id, or null once it has been destroyed or when the id belongs
    // to another registry.
    Object* Resolve(ObjectId id) const { return id.registry == this ? At(id.index, id.generation) : nullptr; }
    Object* At(std::uint32_t index, std::uint32_t generation) const
    {
        if (index >= _slots.size())
            return nullptr;
        const Slot& slot = _slots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 0;
    };

    // Slot 0 stays empty so that index 0 means null.
    std::vector<Slot> _slots {1};
    std::vector<std::uint32_t> _freeIndices;
};

} // namespace engine
