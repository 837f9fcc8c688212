#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/ObjectRegistry.h"

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

// A typed handle to an object or component. It reads as absent once its target is destroyed,
// or its target's World is, and never dangles. It resolves only in its target's World.
// Resolve it for the duration of one call; do not keep the pointer.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* target) { Bind(target); }
    Ref(T& target) { Bind(&target); }
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : _registry(other._registry)
        , _index(other._index)
        , _generation(other._generation)
    {
    }

    // The target, or null when there is none or it has been destroyed.
    T* Get() const { return _registry ? dynamic_cast<T*>(_registry->At(_index, _generation)) : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // For required references: fails loudly when the target is absent.
    T& Required() const
    {
        if (T* target = Get())
            return *target;
        throw MissingObjectError(std::string("missing required reference to ") + typeid(T).name());
    }
    T* operator->() const { return &Required(); }
    T& operator*() const { return Required(); }

    ObjectId Id() const { return {_registry.get(), _index, _generation}; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Id() == b.Id(); }

private:
    template <typename> friend class Ref;

    // dynamic_cast so that a Ref may name an interface the target implements.
    void Bind(T* target)
    {
        if (const auto* object = dynamic_cast<const Object*>(target); object && object->_registry) {
            _registry = object->_registry;
            _index = object->_id.index;
            _generation = object->_id.generation;
        }
    }

    // Shared with the World so that a handle outliving it reads absent instead of dangling.
    std::shared_ptr<const ObjectRegistry> _registry;
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

} // namespace engine
