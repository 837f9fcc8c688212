#include "Engine/Core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Slot 0 stays empty so that index 0 means null.
struct Registry {
    std::vector<Slot> slots{1};
    std::vector<std::uint32_t> freeIndices;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

Object::Object()
{
    auto& registry = TheRegistry();
    std::uint32_t index;
    if (!registry.freeIndices.empty()) {
        index = registry.freeIndices.back();
        registry.freeIndices.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    auto& slot = registry.slots[index];
    slot.object = this;
    _id = {index, ++slot.generation};
}

Object::~Object()
{
    auto& registry = TheRegistry();
    registry.slots[_id.index].object = nullptr;
    registry.freeIndices.push_back(_id.index);
}

Object* Object::Resolve(ObjectId id)
{
    auto& registry = TheRegistry();
    if (id.IsNull() || id.index >= registry.slots.size())
        return nullptr;
    const auto& slot = registry.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
