#pragma once

#include "Engine/Core/Math.h"

#include <string>
#include <vector>

namespace engine {

// What a track moves. Values are relative to the pose the object had when its clip began:
// an offset added to the local position, Euler angles (degrees) turned after the local
// rotation, factors multiplying the local scale.
enum class AnimatedProperty { Position, EulerAngles, Scale };

struct Keyframe {
    float time; // seconds from the clip's start
    Vec3 value;
};

// Keys in time order, interpolated linearly and held before the first and after the last.
struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;

    Vec3 Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    std::vector<AnimationTrack> tracks;
    bool loop = false;

    // The time of the last key of any track.
    float Length() const;
};

} // namespace engine
