/*
 * Stores a pose relative to the parent and derives world values by walking up the parent chain at
 * each call, with nothing cached. World setters convert into the parent's space and go through the
 * local setters, so a change of either kind ends in Changed, which decides whether to ask for a
 * frame.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// 0.01 mm in metres, the unit of the physics screens.
constexpr float kUnseenDistance = 1e-5f;
// The sine of half of 0.01°.
constexpr float kUnseenHalfAngleSine = 8.73e-5f;
} // namespace

void Transform::Changed()
{
    // The vector part of the relative turn has the length of the sine of half its angle, whichever
    // sign the quaternion has: 0.02° gives about 1.75e-4 and counts, 0.005° gives 4.4e-5 and does
    // not.
    const Quat turn = glm::inverse(_shownRotation) * _localRotation;
    const bool moved = glm::length(_localPosition - _shownPosition) > kUnseenDistance
        || glm::length(Vec3(turn.x, turn.y, turn.z)) > kUnseenHalfAngleSine
        || glm::length(_localScale - _shownScale) > kUnseenDistance;
    if (!moved)
        return;
    // Stored only when a frame is requested, so slow drift adds up: with steps of 4e-6 the third,
    // at 1.2e-5, asks for one.
    _shownPosition = _localPosition;
    _shownRotation = _localRotation;
    _shownScale = _localScale;
    _owner.GetWorld().Frames().RequestFrame();
}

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
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat rotation)
{
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

// Multiplies per axis and ignores rotations, so it is exact only while the scales line up with the
// axes.
Vec3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

Mat4 Transform::LocalMatrix() const
{
    // Points are scaled first, then turned, then moved: with scale 2 and position (5, 0, 0),
    // unrotated, (1, 0, 0) lands at (7, 0, 0).
    Mat4 m = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(m, _localScale);
}

Mat4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::TransformPoint(Vec3 point) const
{
    return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 point) const
{
    return Vec3(WorldToLocalMatrix() * Vec4(point, 1.0f));
}

void Transform::LookAt(Vec3 target, Vec3 up)
{
    const Vec3 forward = target - Position();
    // A target within 1e-6 units gives no usable direction, so the rotation stays.
    if (glm::dot(forward, forward) > 1e-12f)
        SetRotation(LookRotation(forward, up));
}

} // namespace engine
