#pragma once

#include "DataModel/Motions/EventTimeline.h"

#include <vector>

namespace kelo {

// Whole-motion edits on the scenes of a timeline, given by their positions (none: all of
// them). Each changes only what it names and keeps every scene's picture, which stays the
// record of where the scene was made.
class MotionTools {
public:
    // A mirrored turntable angle stays inside these, so mirroring twice gives the angle back.
    static constexpr float kMirrorLowest = 10.0f;
    static constexpr float kMirrorHighest = 170.0f;
    static constexpr float kMinFactor = 0.25f;
    static constexpr float kMaxFactor = 4.0f;

    // The positions a tool had to clamp: its result would have left the allowed range.
    using Clamped = std::vector<int>;

    // The turntable angle of each scene becomes 180 - angle, so the motion plays on the other
    // side of the robot; the other axes, speed and sound stay.
    static Clamped Mirror(EventTimeline& timeline, std::vector<int> scenes);
    // The scenes in reverse order within their own positions; play times go with their scenes.
    static void Reverse(EventTimeline& timeline, std::vector<int> scenes);
    // Each play time times `factor` (kMinFactor to kMaxFactor, else RangeError), kept within a
    // card's play times.
    static Clamped Retime(EventTimeline& timeline, std::vector<int> scenes, float factor);
};

} // namespace kelo
