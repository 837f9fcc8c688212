#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Motions/EventTimeLine/EventTimelineController.h"

namespace kelo {

// Tells every card of the strip, each frame, how long its scene's move needs from the scene
// before it, so that the marks follow every edit, undo and repeat switch as it happens.
class TimelineMoveCheck : public engine::Component {
public:
    engine::Ref<EventTimelineController> editor;

protected:
    void Update() override;
};

} // namespace kelo
