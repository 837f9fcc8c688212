/*
 * Evaluates tracks and measures clips, relying on keys sorted by time without checking the order.
 */
#include "Engine/Core/AnimationClip.h"

#include <algorithm>

namespace engine {

Vec3 AnimationTrack::Sample(float time) const
{
    // The neutral value of each property, which leaves the base pose unchanged.
    if (keys.empty())
        return property == AnimatedProperty::Scale ? Vec3(1) : Vec3(0);
    if (time <= keys.front().time)
        return keys.front().value;
    const auto next = std::find_if(keys.begin(), keys.end(), [time](const Keyframe& key) { return key.time > time; });
    if (next == keys.end())
        return keys.back().value;
    // The first key lies before `time`, so `next` has a predecessor. With keys at 1 and 3, time
    // 1.5 blends by 0.25.
    const Keyframe& before = *(next - 1);
    const float span = next->time - before.time;
    return glm::mix(before.value, next->value, span > 0 ? (time - before.time) / span : 1.0f);
}

float AnimationClip::Length() const
{
    float length = 0;
    for (const AnimationTrack& track : tracks)
        if (!track.keys.empty())
            length = std::max(length, track.keys.back().time);
    return length;
}

} // namespace engine
