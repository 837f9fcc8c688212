#pragma once

#include "Engine/Core/IoResult.h"
#include "Engine/Core/Math.h"

#include <string>

namespace kelo {

// What a script needs from the window it drives.
class IScriptHost {
public:
    virtual ~IScriptHost() = default;
    // Window pixels (from the top-left, y down) to the UI's drawable pixels (y up).
    virtual engine::Vec2 FromWindow(engine::Vec2 windowPoint) const = 0;
    // Saves the last frame shown as a PNG.
    virtual engine::IoResult Screenshot(const std::string& path) = 0;
};

} // namespace kelo
