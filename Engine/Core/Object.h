#pragma once

#include "Engine/Core/ObjectId.h"

#include <memory>

namespace engine {

class ObjectRegistry;
template <typename T> class Ref;

// Base of everything a Ref can point at (game objects and components). Lives in the registry
// of its World under a fresh generational id from the moment it joins that World.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Null until the object has joined a World.
    ObjectId Id() const { return _id; }

protected:
    Object() = default;
    explicit Object(std::shared_ptr<ObjectRegistry> registry) { Join(std::move(registry)); }

    // Registers this object in its World's registry; once only.
    void Join(std::shared_ptr<ObjectRegistry> registry);

private:
    template <typename T> friend class Ref;

    std::shared_ptr<ObjectRegistry> _registry;
    ObjectId _id;
};

} // namespace engine
