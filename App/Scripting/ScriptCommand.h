#pragma once

#include "Engine/Core/Math.h"
#include "Engine/UI/KeyModifiers.h"

#include <string>

namespace kelo {

// One line of an input script, already checked; which fields matter depends on the kind.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        DragTo,
        Wheel,
        Key,
        Screenshot,
        ExpectText,
        ExpectActive,
        ExpectValue,
        DropLink,
        Drop,
        CloseWindow,
        Type,
        Quit
    };

    Kind kind = Kind::Quit;
    int line = 0;
    // Object path (tap, drag, expect-*), file (screenshot, drop) or key name (key, as the platform
    // names keys: "F1", "Escape", "Return").
    std::string target;
    // What an expect-text label must contain; the value expect-value wants; what type types.
    std::string text;
    // The object drag-to ends on.
    std::string destination;
    // Window pixels for press and move; the distance for drag; the offset from drag-to's end
    // object; the notches for wheel (y).
    engine::Vec2 point {0, 0};
    double seconds = 0;
    int frames = 0;
    bool active = false;
    // Held through a tap, from before its press to after its release (`tap NAME Shift`).
    engine::KeyModifiers modifiers;
};

} // namespace kelo
