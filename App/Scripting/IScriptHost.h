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
    // Whether the platform has a key of this name ("F1", "Escape", "Return", "A").
    virtual bool KnowsKey(const std::string& name) const = 0;
    // Presses and releases that key as the keyboard would, before this frame's UI dispatch.
    virtual void PressKey(const std::string& name) = 0;
    // Asks the window to close as its close button does, before this frame's UI dispatch.
    virtual void RequestClose() = 0;
    // Types UTF-8 text as the platform's text input events, one character each, before this
    // frame's UI dispatch: it reaches the field being edited as typed characters do.
    virtual void TypeText(const std::string& text) = 0;
};

} // namespace kelo
