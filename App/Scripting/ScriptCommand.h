#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/Key.h"

#include <string>

namespace kelo {

// One line of an input script, already checked; which fields matter depends on the kind.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, Key, Screenshot, ExpectText, ExpectActive, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    // Object path (tap, drag, expect-*) or file (screenshot).
    std::string target;
    // What an expect-text label must contain.
    std::string text;
    // Window pixels for press and move; the distance for drag.
    engine::Vec2 point {0, 0};
    double seconds = 0;
    int frames = 0;
    engine::Key key = engine::Key::Unknown;
    bool active = false;
};

} // namespace kelo
