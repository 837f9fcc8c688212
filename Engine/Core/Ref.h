#pragma once

#include "Engine/Core/Errors.h"
#include "Engine/Core/Object.h"

#include <concepts>
#include <string>
#include <typeinfo>

namespace engine {

// A typed handle to an object or component. It reads as absent once its target is destroyed
// and never dangles. Resolve it for the duration of one call; do not keep the pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(IdOf(target)) {}
    Ref(T& target) : _id(IdOf(&target)) {}
    template <typename U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : _id(other.Id())
    {
    }

    // The target, or null when there is none or it has been destroyed.
    T* Get() const { return dynamic_cast<T*>(Object::Resolve(_id)); }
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

    ObjectId Id() const { return _id; }
    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }

private:
    // dynamic_cast so that a Ref may name an interface the target implements.
    static ObjectId IdOf(T* target)
    {
        const auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Id() : ObjectId{};
    }

    ObjectId _id;
};

} // namespace engine
