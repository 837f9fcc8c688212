/*
 * Ties an object's id to its lifetime: Join takes a registry slot and the destructor gives it
 * back.
 */
#include "Engine/Core/Object.h"

#include "Engine/Core/ObjectRegistry.h"

#include <cassert>

namespace engine {

Object::~Object()
{
    // An object that never joined has no registry.
    if (_registry)
        _registry->Remove(_id);
}

void Object::Join(std::shared_ptr<ObjectRegistry> registry)
{
    assert(!_registry && registry);
    _registry = std::move(registry);
    _id = _registry->Add(*this);
}

} // namespace engine
