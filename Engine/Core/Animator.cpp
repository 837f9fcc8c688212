/*
 * Animates an object by recomputing its local pose from a base pose on every step. Play captures
 * the base, Update advances the time, and Apply lays the sampled tracks over the base, so errors
 * do not build up from frame to frame.
 */
#include "Engine/Core/Animator.h"

#include "Engine/Core/World.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

void Animator::AddClip(AnimationClip clip)
{
    _clips.push_back(std::move(clip));
}

const AnimationClip* Animator::CurrentClip() const
{
    return _current < _clips.size() ? &_clips[_current] : nullptr;
}

void Animator::Play(std::string_view clipName)
{
    std::size_t index = _current;
    if (!clipName.empty()) {
        index = 0;
        while (index < _clips.size() && _clips[index].name != clipName)
            ++index;
    }
    // Also reached when there are no clips at all. Throwing before Stop leaves a running clip
    // undisturbed.
    if (index >= _clips.size())
        throw std::invalid_argument(
            "Animator on " + GetGameObject().Name() + " has no clip '" + std::string(clipName) + "'");
    // Must come before the pose is read: it restores the old base, so restarting halfway through a
    // clip does not take the half-moved pose as the new one.
    Stop();
    const Transform& transform = GetTransform();
    _basePosition = transform.LocalPosition();
    _baseRotation = transform.LocalRotation();
    _baseScale = transform.LocalScale();
    _current = index;
    _time = 0;
    _playing = true;
    Apply();
}

void Animator::Stop()
{
    if (!_playing)
        return;
    _playing = false;
    Transform& transform = GetTransform();
    transform.SetLocalPosition(_basePosition);
    transform.SetLocalRotation(_baseRotation);
    transform.SetLocalScale(_baseScale);
}

void Animator::OnEnable()
{
    if (playOnEnable && !_clips.empty())
        Play();
}

void Animator::Update()
{
    if (!_playing)
        return;
    // A clip may animate more than poses (colours, fills): every frame of it is drawn.
    GetWorld().Frames().RequestFrame();
    const AnimationClip& clip = _clips[_current];
    _time += GetTime().DeltaTime();
    const float length = clip.Length();
    if (_time >= length) {
        // A length of zero ends even a looping clip, since fmod by zero gives NaN. Clearing
        // `_playing` directly, without Stop, keeps the final pose, and a later Stop then returns
        // early.
        if (!clip.loop || length <= 0) {
            _time = length;
            Apply();
            _playing = false;
            return;
        }
        // Keeps the overshoot so the loop stays even: 2.3 seconds into a 2-second clip becomes
        // 0.3.
        _time = std::fmod(_time, length);
    }
    Apply();
}

void Animator::Apply()
{
    Vec3 position = _basePosition;
    Quat rotation = _baseRotation;
    Vec3 scale = _baseScale;
    // Tracks of the same property add up: two position tracks that each give an x of 1 move the
    // object by 2.
    for (const AnimationTrack& track : _clips[_current].tracks) {
        const Vec3 value = track.Sample(_time);
        switch (track.property) {
        case AnimatedProperty::Position:
            position += value;
            break;
        case AnimatedProperty::EulerAngles:
            rotation = rotation * EulerToQuat(value);
            break;
        case AnimatedProperty::Scale:
            scale *= value;
            break;
        }
    }
    Transform& transform = GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

} // namespace engine
