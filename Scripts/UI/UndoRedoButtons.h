#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

namespace engine {
class Button;
}

namespace kelo {

class EventTimelineController;
class MotionController;

// Keeps the Undo and Redo buttons usable only while the strip has a step to undo or redo and no
// motion plays, and shows which are usable by their colour; looks again when the timeline
// changes and when a play starts or ends.
class UndoRedoButtons : public engine::Component {
public:
    engine::Ref<EventTimelineController> editor;
    engine::Ref<MotionController> motionController;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> redoButton;
    // The faces' and the captions' colours.
    engine::Vec4 usableColor {1, 1, 1, 1};
    engine::Vec4 unusableColor {1, 1, 1, 0.35f};
    engine::Vec4 usableTextColor {1, 1, 1, 1};
    engine::Vec4 unusableTextColor {1, 1, 1, 0.4f};

protected:
    void Start() override;

private:
    void Refresh();
    void Show(engine::Button* button, bool usable) const;

    engine::Connection _timelineChanged;
    engine::Connection _playingChanged;
};

} // namespace kelo
