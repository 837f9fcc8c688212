#pragma once

#include "Engine/Core/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner)
        : _owner(owner)
    {
    }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position)
    {
        _localPosition = position;
        Changed();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat rotation)
    {
        _localRotation = glm::normalize(rotation);
        Changed();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale)
    {
        _localScale = scale;
        Changed();
    }
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    // Multiplies scales axis by axis and ignores rotations, so it is exact only while no rotated
    // child sits under an unevenly scaled parent.
    Vec3 LossyScale() const;

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorldMatrix() const;
    // Needs a non-zero scale on every axis up the parent chain; a zero makes the matrix impossible
    // to invert.
    Mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
    Vec3 TransformPoint(Vec3 point) const;
    Vec3 InverseTransformPoint(Vec3 point) const;
    Vec3 TransformDirection(Vec3 direction) const { return Rotation() * direction; }

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    // Rotates by Euler angles about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(_localRotation * EulerToQuat(degrees)); }
    // Turns the forward axis toward a world point.
    void LookAt(Vec3 target, Vec3 up = Vec3(0, 1, 0));

private:
    // Asks for a frame when the pose moved visibly since it last asked: by more than 1e-5
    // world units (0.01 mm on the physics screens, which are in metres) or 0.01°. A joint
    // pressed against the table trembles below that for ever, and draws nothing.
    void Changed();

    GameObject& _owner;
    Vec3 _localPosition {0, 0, 0};
    Quat _localRotation {1, 0, 0, 0};
    Vec3 _localScale {1, 1, 1};
    Vec3 _shownPosition {0, 0, 0};
    Quat _shownRotation {1, 0, 0, 0};
    Vec3 _shownScale {1, 1, 1};
};

} // namespace engine
