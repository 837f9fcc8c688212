/*
 * Turns one joint by the difference between successive angles; the angle given to the constructor
 * is the baseline and rotates nothing.
 */
#include "Quarn/Scripts/ModelAxis.h"

#include "Engine/Core/Errors.h"

#include <string>

namespace kelo {

ModelAxis::ModelAxis(engine::Ref<engine::GameObject> gameObject, float position, int axis, bool invert)
    : _gameObject(gameObject)
    , _axis(axis)
    , _invert(invert)
    , _prevPosition(position)
{
    if (axis < X || axis > Z)
        throw engine::RangeError("model axis outside X, Y, Z: " + std::to_string(axis));
}

void ModelAxis::SetPosition(float position)
{
    float delta = position - _prevPosition;
    if (_invert)
        delta = -delta;
    // Stored before the joint check, so a change that arrives while the reference is empty is
    // dropped, not added to a later turn.
    _prevPosition = position;
    engine::GameObject* joint = _gameObject.Get();
    if (!joint)
        return;
    engine::Vec3 degrees(0, 0, 0);
    degrees[_axis] = delta;
    joint->GetTransform().Rotate(degrees);
}

} // namespace kelo
