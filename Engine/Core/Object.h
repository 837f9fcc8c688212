#pragma once

#include "Engine/Core/ObjectId.h"

namespace engine {

// Base of everything a Ref can point at (game objects and components). Registers itself
// under a fresh generational id for its whole life.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    // The live object with this id, or null once it has been destroyed.
    static Object* Resolve(ObjectId id);

private:
    ObjectId _id;
};

} // namespace engine
