/*
 * Reads the direction from the transform on each call, so it follows the object's rotation.
 */
#include "Engine/Core/Light.h"

#include "Engine/Core/Transform.h"

namespace engine {

Vec3 Light::Direction() const
{
    return GetTransform().Forward();
}

} // namespace engine
