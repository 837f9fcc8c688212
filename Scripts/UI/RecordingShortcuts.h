#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class ControlShortcuts;
class EventTimelineController;
class MotionController;
class SceneClipboard;

// The recording strip's keys: Space plays or stops, Insert records a scene, Delete removes the
// selected scenes, Ctrl+Left and Ctrl+Right select the previous or next card, Ctrl+D duplicates
// the selected scenes, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste them, Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo. While a motion plays only
// Space acts, as the strip's other controls lie under the protector panel; nothing acts while a
// text field has focus or a dialog or panel is open.
class RecordingShortcuts : public engine::Component {
public:
    engine::Ref<MotionController> motionController;
    engine::Ref<EventTimelineController> editor;
    engine::Ref<SceneClipboard> clipboard;
    // Tells whether a dialog or panel is open.
    engine::Ref<ControlShortcuts> controlShortcuts;

protected:
    void Update() override;
};

} // namespace kelo
