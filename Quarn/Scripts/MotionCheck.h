#pragma once

#include "DataModel/Motions/MotionInfo.h"

#include <string>
#include <vector>

namespace kelo {

// What a motion read from a file holds that the editor, the player or the robot does not take as
// it is, one line per value: values outside the scene limits (used clamped until the scene is
// edited) and pictures a card cannot show. Scenes are numbered from 1, as kelo prints them.
class MotionCheck {
public:
    struct Problem {
        enum class Kind { Value, Picture };
        Kind kind;
        // "timeline 0, scene 2: play time -3 s is outside 1 to 10 s; used as 1 s until the scene is edited"
        std::string text;
    };

    static std::vector<Problem> Problems(const MotionInfo& motion);
};

} // namespace kelo
