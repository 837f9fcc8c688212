#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

namespace kelo {

class EventTimelineController;
class MotionController;

// The strip's "Motion Tools Button" at the right end of its toolbar and the small panel it
// opens above the strip: "Mirror Button", "Reverse Button", the "Retime Field" (a factor,
// applied with Enter or "Retime Button") and a status line.
class MotionToolsLayout {
public:
    // The button's width, at the toolbar's right end.
    static constexpr float kButtonWidth = 200;

    struct Toolbar {
        float bottom; // strip units from the strip's bottom
        float height;
        float margin;
        float stripHeight;
        int textSize;
        engine::Vec2 referenceResolution; // of the strip's canvas, which the panel's shares
    };

    static void Build(engine::GameObject& strip, const Toolbar& toolbar, engine::Ref<EventTimelineController> editor,
        engine::Ref<MotionController> motion);
};

} // namespace kelo
