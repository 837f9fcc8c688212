#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class ObjectRegistry;

// The registry of the object's World, an index in it and a generation; the zero id is null.
// An id is never reused for another object, and never resolves in another World.
struct ObjectId {
    const ObjectRegistry* registry = nullptr; // names the World; resolve through a World, not this
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

} // namespace engine

template <> struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept
    {
        const std::size_t slot = (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
        return slot ^ (std::hash<const void*> {}(id.registry) * 0x9e3779b97f4a7c15ULL);
    }
};
