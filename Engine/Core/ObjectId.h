#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Index plus generation; the zero id is null. An id is never reused for another object.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

} // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept
    {
        return (static_cast<std::size_t>(id.generation) << 32) ^ id.index;
    }
};
