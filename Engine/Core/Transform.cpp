/*
 * Derives world-space values by walking up the parent chain on every call, since only local values
 * are stored and nothing is cached. The getters combine the parent's world value with the local
 * one, and the setters undo the parent's part before storing. Without a parent, local and world
 * values are the same.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::Parent() const
{
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 position)
{
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Quat Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

// Removes the parent's world rotation from the left: with the parent turned 90 degrees about Y, a
// world turn of 120 about Y is stored as 30.
void Transform::SetRotation(Quat rotation)
{
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

// Scale acts on a point first, then rotation, then translation, so the offset to the parent is not
// scaled by this object's own scale.
Mat4 Transform::LocalMatrix() const
{
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(Vec3 point) const { return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f)); }

Vec3 Transform::InverseTransformPoint(Vec3 point) const { return Vec3(WorldToLocalMatrix() * Vec4(point, 1.0f)); }

void Transform::LookAt(Vec3 target, Vec3 up)
{
    const Vec3 forward = target - Position();
    // Compares the squared length, so targets within about 1e-6 units leave the rotation unchanged
    // instead of giving a direction with no usable length.
    if (glm::dot(forward, forward) > 1e-12f)
        SetRotation(LookRotation(forward, up));
}

} // namespace engine
