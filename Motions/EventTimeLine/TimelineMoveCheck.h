#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Ref.h"
#include "Motions/EventTimeLine/EventTimelineController.h"

namespace kelo {

// Tells every card of the strip how long its scene's move needs from the scene before it,
// whenever the timeline changes, so that the marks follow every edit, undo and repeat switch.
class TimelineMoveCheck : public engine::Component {
public:
    engine::Ref<EventTimelineController> editor;

    void Check();

protected:
    void Start() override;

private:
    engine::Connection _timelineChanged;
};

} // namespace kelo
